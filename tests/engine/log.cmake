pg_add_test(test_log log_test.cpp)
