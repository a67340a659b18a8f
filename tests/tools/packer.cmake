pg_add_test(test_packer packer_test.cpp)
target_link_libraries(test_packer PRIVATE pack_writer)
