# The puzzle through the real program's mini-game driver: its frames open
# and mid-sweep against golden pictures.
pg_add_test(test_e2e_puzzle ${CMAKE_CURRENT_LIST_DIR}/puzzle_e2e_test.cpp)
target_link_libraries(test_e2e_puzzle PRIVATE PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_puzzle parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_puzzle sample_game)
endif()
