pg_add_test(test_cursor cursor_test.cpp)
