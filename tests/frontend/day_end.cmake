# The pause menu and the level result screen, on the sample game's data.
foreach(t pause_menu level_up)
  pg_add_test(test_front_${t} ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
  target_link_libraries(test_front_${t} PRIVATE frontend game)
  if(TARGET sample_game)
    add_dependencies(test_front_${t} sample_game)
  endif()
endforeach()
