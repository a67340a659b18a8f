pg_add_test(test_input input_test.cpp)
