# The park objects: the object base, movement and the walking graph, the
# building, keeper and crow files, and the request table.
pg_add_test(test_game_objects
  ${CMAKE_CURRENT_LIST_DIR}/game_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_graph_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_classes_test.cpp)
pg_add_test(test_game_request_table ${CMAKE_CURRENT_LIST_DIR}/request_table_test.cpp)
foreach(t test_game_objects test_game_request_table)
  target_link_libraries(${t} PRIVATE game sdcodec)
endforeach()
