# The screen controller, the dialogs, the players, options, scores,
# difficulty and help screens, the pause menu and the result screen, on the
# sample game's data.
foreach(t controller dialogs players options help progress pause_menu level_up)
  pg_add_test(test_front_${t} ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
  target_link_libraries(test_front_${t} PRIVATE frontend game)
  if(TARGET sample_game)
    add_dependencies(test_front_${t} sample_game)
  endif()
endforeach()
