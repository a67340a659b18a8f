pg_add_test(test_sample_puzzle sample_puzzle_test.cpp)
if(TARGET sample_game)
  add_dependencies(test_sample_puzzle sample_game)
endif()
