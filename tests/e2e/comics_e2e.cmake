# The comics on the road between levels, in-process on the sample game:
# the first comic of a new game and the ending comic.
pg_add_test(test_e2e_comics ${CMAKE_CURRENT_LIST_DIR}/comics_e2e_test.cpp)
target_link_libraries(test_e2e_comics PRIVATE game frontend PNG::PNG)
target_compile_definitions(test_e2e_comics PRIVATE PARKGAME_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/frontend/golden")
if(TARGET sample_game)
  add_dependencies(test_e2e_comics sample_game)
endif()
