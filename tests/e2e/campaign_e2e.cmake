# The whole campaign in the program's own process, headless: a new player
# from the first comic through all 39 days to the ending comic and the menu.
pg_add_test(test_e2e_campaign ${CMAKE_CURRENT_LIST_DIR}/campaign_e2e_test.cpp)
target_link_libraries(test_e2e_campaign PRIVATE game frontend minigames)
if(TARGET sample_game)
  add_dependencies(test_e2e_campaign sample_game)
endif()
