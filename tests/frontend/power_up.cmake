# The power-up screen and its effects (glint ring, twinkling stars,
# nine-piece frame), on the sample's layout and on fixtures of the tests'
# own, with a golden frame of the board.
pg_add_test(test_front_power_up ${CMAKE_CURRENT_LIST_DIR}/power_up_effects_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/power_up_test.cpp)
target_link_libraries(test_front_power_up PRIVATE frontend game sdcodec PNG::PNG)
if(TARGET sample_game)
  add_dependencies(test_front_power_up sample_game)
endif()
