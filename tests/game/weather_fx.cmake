# Rain, tornado, clouds and the sun arc.
pg_add_test(test_game_weather_fx ${CMAKE_CURRENT_LIST_DIR}/weather_fx_test.cpp)
target_link_libraries(test_game_weather_fx PRIVATE game sdcodec)
