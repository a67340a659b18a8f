pg_add_test(test_sprite sprite_test.cpp)
pg_add_test(test_display display_test.cpp)
pg_add_test(test_load_sprite load_sprite_test.cpp)
# Their picture files come from the sample-data writers.
foreach(t test_sprite test_display test_load_sprite)
  target_link_libraries(${t} PRIVATE sdcodec)
endforeach()
