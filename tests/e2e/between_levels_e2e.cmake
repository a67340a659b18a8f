# The screens between two levels end to end from prepared profiles: a new
# animal presented on the map and bought, a market purchase saved as new.
pg_add_test(test_e2e_between_levels ${CMAKE_CURRENT_LIST_DIR}/between_levels_e2e_test.cpp)
target_link_libraries(test_e2e_between_levels PRIVATE PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_between_levels parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_between_levels sample_game)
endif()
