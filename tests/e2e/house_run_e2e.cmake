# The exercise game opened on its own through the driver, its frame against
# a golden picture.
pg_add_test(test_e2e_house_run ${CMAKE_CURRENT_LIST_DIR}/house_run_e2e_test.cpp)
target_link_libraries(test_e2e_house_run PRIVATE game frontend PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_house_run parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_house_run sample_game)
endif()
