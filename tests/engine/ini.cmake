pg_add_test(test_ini ini_test.cpp)
