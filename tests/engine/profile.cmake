pg_add_test(test_profile profile_test.cpp)
