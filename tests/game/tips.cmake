# The tips window and the hints and guided tutorial of the level.  The
# window's drawing tests record its stretched sprite draws: the linker
# hands that call to the test's recorder, which draws as usual afterwards.
pg_add_test(test_game_tips
  ${CMAKE_CURRENT_LIST_DIR}/tips_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hints_test.cpp)
target_link_libraries(test_game_tips PRIVATE game sdcodec)
target_link_options(test_game_tips PRIVATE
  "LINKER:--wrap=_Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori")
