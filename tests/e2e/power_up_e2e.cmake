# After a bonus level's hidden-picture game, the real program headless
# from a prepared profile: the power-up screen, its purchase and the map.
pg_add_test(test_e2e_power_up ${CMAKE_CURRENT_LIST_DIR}/power_up_e2e_test.cpp)
target_link_libraries(test_e2e_power_up PRIVATE game frontend PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_power_up parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_power_up sample_game)
endif()
