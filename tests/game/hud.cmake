# The heads-up display: TimedFraction and the HUD bars.
pg_add_test(test_game_hud ${CMAKE_CURRENT_LIST_DIR}/hud_bar_test.cpp ${CMAKE_CURRENT_LIST_DIR}/timed_fraction_test.cpp)
target_link_libraries(test_game_hud PRIVATE game)
