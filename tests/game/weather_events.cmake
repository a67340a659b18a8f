# The level's weather events, the crow and bonus timetables and the bonus
# pick-ups' cycle.  The weather test logs the stretched draws of the
# puddles: the linker hands that call to the test's recorder first.
pg_add_test(test_game_weather_events ${CMAKE_CURRENT_LIST_DIR}/weather_events_test.cpp)
target_link_libraries(test_game_weather_events PRIVATE game sdcodec)
target_link_options(test_game_weather_events PRIVATE
  "LINKER:--wrap=_Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori")
pg_add_test(test_game_timetables ${CMAKE_CURRENT_LIST_DIR}/timetable_test.cpp)
target_link_libraries(test_game_timetables PRIVATE game sdcodec)
pg_add_test(test_game_bonus_cycle ${CMAKE_CURRENT_LIST_DIR}/bonus_cycle_test.cpp)
target_link_libraries(test_game_bonus_cycle PRIVATE game sdcodec)
