# The comics' keyframe animations: the file reader, the text layout and the
# evaluation of the tracks.
pg_add_test(test_front_anim ${CMAKE_CURRENT_LIST_DIR}/anim_file_test.cpp ${CMAKE_CURRENT_LIST_DIR}/anim_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/anim_eval_test.cpp)
target_link_libraries(test_front_anim PRIVATE frontend game sdcodec)

# Playback and the comics screen, on the sample game's data.
foreach(t anim_play comics_screen)
  pg_add_test(test_front_${t} ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp)
  target_link_libraries(test_front_${t} PRIVATE frontend game sdcodec)
  if(TARGET sample_game)
    add_dependencies(test_front_${t} sample_game)
  endif()
endforeach()

# The sample's first comic against golden frames.
pg_add_test(test_front_comics_golden ${CMAKE_CURRENT_LIST_DIR}/comics_golden_test.cpp)
target_link_libraries(test_front_comics_golden PRIVATE frontend game PNG::PNG)
target_compile_definitions(test_front_comics_golden PRIVATE PARKGAME_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
if(TARGET sample_game)
  add_dependencies(test_front_comics_golden sample_game)
endif()
