# The player's progress: its keys, saving, purchases and the replay's
# settlement.
pg_add_test(test_game_progress ${CMAKE_CURRENT_LIST_DIR}/progress_test.cpp)
target_link_libraries(test_game_progress PRIVATE game sdcodec)
