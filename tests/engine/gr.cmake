pg_add_test(test_sprite sprite_test.cpp)
