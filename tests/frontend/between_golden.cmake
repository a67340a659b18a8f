# The map between levels and the market against golden frames.
pg_add_test(test_front_between_golden ${CMAKE_CURRENT_LIST_DIR}/between_golden_test.cpp)
target_link_libraries(test_front_between_golden PRIVATE frontend game PNG::PNG)
target_compile_definitions(test_front_between_golden PRIVATE PARKGAME_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
if(TARGET sample_game)
  add_dependencies(test_front_between_golden sample_game)
endif()
