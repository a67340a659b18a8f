# What the park does to its animals: trash and cleaning, the crow, the
# weather and bonus messages, the VIP lion.
pg_add_test(test_game_park_life
  ${CMAKE_CURRENT_LIST_DIR}/trash_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animal_moods_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vip_test.cpp)
target_link_libraries(test_game_park_life PRIVATE game sdcodec)
