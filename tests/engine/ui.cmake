pg_add_test(test_ui ui_tree_test.cpp ui_widgets_test.cpp ui_frame_test.cpp ui_editor_test.cpp ui_app_test.cpp)
target_link_libraries(test_ui PRIVATE sdcodec)  # picture files from the sample-data writer
