# The in-game panel, its buttons and the building item menus.
pg_add_test(test_game_panel ${CMAKE_CURRENT_LIST_DIR}/panel_test.cpp)
target_link_libraries(test_game_panel PRIVATE game)
