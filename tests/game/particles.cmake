# The particle pool and the float particle system.
pg_add_test(test_game_particles ${CMAKE_CURRENT_LIST_DIR}/particles_test.cpp)
target_link_libraries(test_game_particles PRIVATE game)
