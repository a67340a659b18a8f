pg_add_test(test_img img_test.cpp)
