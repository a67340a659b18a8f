# A level of the sample game end to end: Play into the park (the real
# program, headless) and every level loaded in both modes.
pg_add_test(test_e2e_level ${CMAKE_CURRENT_LIST_DIR}/level_e2e_test.cpp)
target_link_libraries(test_e2e_level PRIVATE game frontend PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_level parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_level sample_game)
endif()
