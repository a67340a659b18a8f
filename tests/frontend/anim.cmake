# The comics' keyframe animations: the file reader and the text layout.
pg_add_test(test_front_anim ${CMAKE_CURRENT_LIST_DIR}/anim_file_test.cpp ${CMAKE_CURRENT_LIST_DIR}/anim_text_test.cpp)
target_link_libraries(test_front_anim PRIVATE frontend game sdcodec)
