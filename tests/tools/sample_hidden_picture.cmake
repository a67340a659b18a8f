pg_add_test(test_sample_hidden_picture sample_hidden_picture_test.cpp)
if(TARGET sample_game)
  add_dependencies(test_sample_hidden_picture sample_game)
endif()
