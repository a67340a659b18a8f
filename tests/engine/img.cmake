pg_add_test(test_img img_test.cpp img_rows_test.cpp)
target_link_libraries(test_img PRIVATE sdcodec)  # JPEG files from the sample-data writer
