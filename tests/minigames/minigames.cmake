# The care mini-games: the burst, the window's steps, its set-up and
# input, and each game driven by scripted input, on files the tests write.
pg_add_test(test_minigames
  ${CMAKE_CURRENT_LIST_DIR}/effect_emotion_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_game_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_game_assets_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_game_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_game_resources_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wash_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_game_tutorial_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dryer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cut_nail_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/house_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hospital_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_test.cpp)
target_link_libraries(test_minigames PRIVATE minigames game sdcodec)
