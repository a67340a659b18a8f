# The animals: data and statuses, requests and the day, drag and places,
# drawing.  The drawing tests record the sprite and text draw calls the
# game's code makes, through the linker's wrapping of the two calls.
pg_add_test(test_game_animals
  ${CMAKE_CURRENT_LIST_DIR}/animal_requests_test.cpp)
target_link_libraries(test_game_animals PRIVATE game sdcodec)
