pg_add_test(test_file file_test.cpp pack_test.cpp)
target_link_libraries(test_file PRIVATE pack_writer)
