# The market: its catalogue, rules, screen and miniature, on the sample's
# screen layout with item files of the tests' own.
pg_add_test(test_front_market ${CMAKE_CURRENT_LIST_DIR}/market_test.cpp)
target_link_libraries(test_front_market PRIVATE frontend game)
if(TARGET sample_game)
  add_dependencies(test_front_market sample_game)
endif()
