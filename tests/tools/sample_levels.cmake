pg_add_test(test_sample_levels sample_levels_test.cpp)
if(TARGET sample_game)
  add_dependencies(test_sample_levels sample_game)
endif()
