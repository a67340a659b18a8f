# A first run in a real window under a virtual X server, driven by real X
# input; skipped when xvfb-run or xdotool is missing.  The helper compares
# the last frame with the closing picture.
add_executable(xvfb_input_frame ${CMAKE_CURRENT_LIST_DIR}/xvfb_input_frame.cpp)
target_link_libraries(xvfb_input_frame PRIVATE PNG::PNG JPEG::JPEG)
# Building the helper builds what the run needs.
add_dependencies(xvfb_input_frame parkgame sample_game)
add_test(NAME app_xvfb_input
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_input.sh $<TARGET_FILE:parkgame> "${PARKGAME_SAMPLE_OUT}"
          $<TARGET_FILE:xvfb_input_frame>)
set_tests_properties(app_xvfb_input PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
