pg_add_test(test_sprite sprite_test.cpp)
pg_add_test(test_display display_test.cpp)
pg_add_test(test_load_sprite load_sprite_test.cpp)
