pg_add_test(test_app app_test.cpp)
