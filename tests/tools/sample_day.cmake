pg_add_test(test_sample_day sample_day_test.cpp)
if(TARGET sample_game)
  add_dependencies(test_sample_day sample_game)
endif()
