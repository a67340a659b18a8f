# The first run of the real program on the sample game, headless.
pg_add_test(test_e2e_frontend ${CMAKE_CURRENT_LIST_DIR}/frontend_first_run_test.cpp)
if(TARGET parkgame)
  add_dependencies(test_e2e_frontend parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_frontend sample_game)
endif()
target_link_libraries(test_e2e_frontend PRIVATE PNG::PNG JPEG::JPEG)
