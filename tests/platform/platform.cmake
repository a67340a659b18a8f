pg_add_test(test_platform headless_test.cpp keys_test.cpp files_test.cpp instance_test.cpp crash_test.cpp
  sdl_layout_test.cpp)

# A real SDL window under a virtual X server; skipped when xvfb-run is missing.
add_executable(plat_xvfb_smoke xvfb_smoke.cpp)
target_link_libraries(plat_xvfb_smoke PRIVATE platform PkgConfig::SDL2)
add_test(NAME platform_xvfb_smoke
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-smoke.sh $<TARGET_FILE:plat_xvfb_smoke>
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(platform_xvfb_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
# The same under a window manager: frames, placement, full screen.
add_test(NAME platform_xvfb_smoke_wm
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-smoke.sh --wm $<TARGET_FILE:plat_xvfb_smoke> --wm
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(platform_xvfb_smoke_wm PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
