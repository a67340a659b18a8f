pg_add_test(test_sdcodec sdcodec_test.cpp)
target_link_libraries(test_sdcodec PRIVATE sdcodec)
