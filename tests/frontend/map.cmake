# The map between levels with its sky and typed texts, on the sample
# game's data and on profile fixtures.
pg_add_test(test_front_map ${CMAKE_CURRENT_LIST_DIR}/map_test.cpp)
target_link_libraries(test_front_map PRIVATE frontend game)
if(TARGET sample_game)
  add_dependencies(test_front_map sample_game)
endif()
