# The exercise tutorial paged through the real exercise game in a played
# day of the sample game.
pg_add_test(test_e2e_house_run_tutorial ${CMAKE_CURRENT_LIST_DIR}/house_run_tutorial_test.cpp)
target_link_libraries(test_e2e_house_run_tutorial PRIVATE minigames game frontend PNG::PNG)
if(TARGET sample_game)
  add_dependencies(test_e2e_house_run_tutorial sample_game)
endif()
