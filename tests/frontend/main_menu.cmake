# The main menu with its effects panel and butterfly, the splash,
# preloading and end-game screens, and the main menu's golden frame.
foreach(t main_menu fx_panel butterfly splash main_menu_golden)
  pg_add_test(test_${t} ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
  target_link_libraries(test_${t} PRIVATE frontend game)
endforeach()
target_link_libraries(test_main_menu_golden PRIVATE PNG::PNG)
if(TARGET sample_game)
  add_dependencies(test_main_menu_golden sample_game)
endif()
target_compile_definitions(test_main_menu_golden PRIVATE PARKGAME_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
