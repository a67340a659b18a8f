# The level loading screen: fade, bar, keys, hints and the goal it shows.
pg_add_test(test_front_loading_screen ${CMAKE_CURRENT_LIST_DIR}/loading_screen_test.cpp)
target_link_libraries(test_front_loading_screen PRIVATE frontend game sdcodec)
if(TARGET sample_game)
  add_dependencies(test_front_loading_screen sample_game)
endif()
