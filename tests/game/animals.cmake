# The animals: data and statuses, requests and the day, drag and places,
# drawing.  The drawing tests record the stretched sprite draws and the
# scaled text draws of the game's code: the linker hands those two calls to
# the test's recorder, which draws as usual afterwards.
pg_add_test(test_game_animals
  ${CMAKE_CURRENT_LIST_DIR}/animal_requests_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animal_drag_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animal_draw_test.cpp)
target_link_libraries(test_game_animals PRIVATE game sdcodec)
target_link_options(test_game_animals PRIVATE
  "LINKER:--wrap=_Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori"
  "LINKER:--wrap=_Z16grDrawTextScaled9sMaterialP10CGraphFontiiffPKDs6sColoriii")
