pg_add_test(test_sample_park_life sample_park_life_test.cpp)
if(TARGET sample_game)
  add_dependencies(test_sample_park_life sample_game)
endif()
