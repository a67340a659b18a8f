pg_add_test(test_sample_music sample_music_test.cpp)
if(TARGET sample_game)
  add_dependencies(test_sample_music sample_game)
endif()
