# The level controller: loading, the day's steps, drawing and events.
pg_add_test(test_game_level
  ${CMAKE_CURRENT_LIST_DIR}/game_loading_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_day_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/day_result_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/road_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_input_test.cpp)
target_link_libraries(test_game_level PRIVATE game sdcodec)

# The generated sample campaign's cross-file rules.
pg_add_test(test_game_sample_levels ${CMAKE_CURRENT_LIST_DIR}/sample_level_data_test.cpp)
target_link_libraries(test_game_sample_levels PRIVATE game)
if(TARGET sample_game)
  add_dependencies(test_game_sample_levels sample_game)
endif()
# The level's day: keeper orders and dispatch, request pacing, the owned
# animals, their balance and the baby's growing up, on a small park of the
# test's own.
pg_add_test(test_game_level_day
  ${CMAKE_CURRENT_LIST_DIR}/game_orders_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_schedule_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_animals_test.cpp)
target_link_libraries(test_game_level_day PRIVATE game sdcodec)
