# The real program in a real window under a virtual X server with scripted
# input: care games to their result, the roads from the map through the
# market, and through the hidden-picture game and the power-up board, to
# the next loading screen.  Skipped when xvfb-run is missing.
# Their scripts run on the real clock, so they run alone.
pg_add_test(test_e2e_window RUN_SERIAL ${CMAKE_CURRENT_LIST_DIR}/window_e2e_test.cpp)
target_link_libraries(test_e2e_window PRIVATE game frontend PNG::PNG)
if(TARGET parkgame)
  add_dependencies(test_e2e_window parkgame)
endif()
if(TARGET sample_game)
  add_dependencies(test_e2e_window sample_game)
endif()
