pg_add_test(test_draw draw_blit_test.cpp draw_raster_test.cpp draw_fill_test.cpp draw_font_test.cpp
            draw_fastpath_test.cpp draw_scaled_test.cpp draw_spans_test.cpp)
