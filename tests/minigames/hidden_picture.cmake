# The hidden-picture game and its two windows on files the tests write,
# and a scene of the sample game against its golden frame.
pg_add_test(test_hidden_picture
  ${CMAKE_CURRENT_LIST_DIR}/hidden_picture_game_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidden_picture_windows_test.cpp)
target_link_libraries(test_hidden_picture PRIVATE minigames game sdcodec)
pg_add_test(test_hidden_picture_golden ${CMAKE_CURRENT_LIST_DIR}/hidden_picture_golden_test.cpp)
target_link_libraries(test_hidden_picture_golden PRIVATE minigames game PNG::PNG)
if(TARGET sample_game)
  add_dependencies(test_hidden_picture_golden sample_game)
endif()
target_compile_definitions(test_hidden_picture_golden PRIVATE PARKGAME_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
