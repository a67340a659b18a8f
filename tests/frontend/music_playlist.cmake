# The music playlist on the virtual audio device (sound fixtures from sdcodec).
pg_add_test(test_music_playlist ${CMAKE_CURRENT_LIST_DIR}/music_playlist_test.cpp)
target_link_libraries(test_music_playlist PRIVATE frontend game sdcodec)
