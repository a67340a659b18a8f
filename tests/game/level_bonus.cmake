# The level's bonus pick-ups.
pg_add_test(test_game_level_bonus ${CMAKE_CURRENT_LIST_DIR}/level_bonus_test.cpp)
target_link_libraries(test_game_level_bonus PRIVATE game)
