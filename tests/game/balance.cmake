# The level balance, the background and static pictures, and the episode
# start, on small files that each test writes itself.
foreach(t balance static_images episode_start)
  pg_add_test(test_game_${t} ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
  target_link_libraries(test_game_${t} PRIVATE game sdcodec)
endforeach()
