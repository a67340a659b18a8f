pg_add_test(test_mixer mixer_test.cpp)
