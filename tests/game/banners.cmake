# The big-letter banner and the flying pop-ups.
pg_add_test(test_game_banners ${CMAKE_CURRENT_LIST_DIR}/banners_test.cpp)
target_link_libraries(test_game_banners PRIVATE game)
