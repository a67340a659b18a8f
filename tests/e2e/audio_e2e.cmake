# The game in-process on the sample game, headless: the main menu is heard.
pg_add_test(test_e2e_audio ${CMAKE_CURRENT_LIST_DIR}/audio_e2e_test.cpp)
target_link_libraries(test_e2e_audio PRIVATE frontend game)
if(TARGET sample_game)
  add_dependencies(test_e2e_audio sample_game)
endif()
