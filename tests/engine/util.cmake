pg_add_test(test_util util_test.cpp str_test.cpp text_format_test.cpp)
