# A level of the sample game end to end: Play into the park (the real
# program, headless), every level loaded in both modes, and a day of level 1
# played with the mouse against one that only waits; a day won, one left
# through the pause menu and one lost and played again; the care mini-games
# in the real program.
pg_add_test(test_e2e_level ${CMAKE_CURRENT_LIST_DIR}/level_e2e_test.cpp ${CMAKE_CURRENT_LIST_DIR}/level_day_e2e_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/day_end_e2e_test.cpp ${CMAKE_CURRENT_LIST_DIR}/park_life_e2e_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/minigame_e2e_test.cpp)
target_link_libraries(test_e2e_level PRIVATE game frontend PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_level parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_level sample_game)
endif()
# A bonus level played through by the real program: the hidden-picture
# game, the power-up board, the map again and the next day's loading.
pg_add_test(test_e2e_hidden_picture ${CMAKE_CURRENT_LIST_DIR}/hidden_picture_e2e_test.cpp)
target_link_libraries(test_e2e_hidden_picture PRIVATE game frontend PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_hidden_picture parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_hidden_picture sample_game)
endif()
