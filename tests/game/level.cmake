# The level controller: loading, the day's steps, drawing and events.
pg_add_test(test_game_level
  ${CMAKE_CURRENT_LIST_DIR}/game_loading_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_day_test.cpp)
target_link_libraries(test_game_level PRIVATE game sdcodec)
