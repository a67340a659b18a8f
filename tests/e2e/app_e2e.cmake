# The real program on the sample game: headless runs, a pack made by the
# packer, scripted input, the error exits, a second copy.
pg_add_test(test_app_e2e app_e2e_test.cpp)
target_link_libraries(test_app_e2e PRIVATE PNG::PNG)
target_compile_definitions(test_app_e2e PRIVATE
  PARKGAME_EXE="$<TARGET_FILE:parkgame>"
  PARKGAME_PACKER="$<TARGET_FILE:packer>")
add_dependencies(test_app_e2e parkgame packer sample_game)

# A real window under a virtual X server; skipped when xvfb-run is missing.
add_test(NAME app_xvfb_run
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_run.sh $<TARGET_FILE:parkgame> "${PARKGAME_SAMPLE_OUT}")
set_tests_properties(app_xvfb_run PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
