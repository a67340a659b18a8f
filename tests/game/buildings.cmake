# Buildings and keepers: mouse, drops, the timed service, pulse and arrow,
# drawing; the keeper's work, walks, item and drawing.
pg_add_test(test_game_buildings
  ${CMAKE_CURRENT_LIST_DIR}/building_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hero_test.cpp)
target_link_libraries(test_game_buildings PRIVATE game sdcodec)
