pg_add_test(test_snd snd_file_test.cpp snd_test.cpp snd_sample_test.cpp)
pg_add_test(test_snd_thread snd_thread_test.cpp)
# The WAV and Ogg writers (and SD_HAVE_VORBISENC) come from sdcodec.
foreach(t test_snd test_snd_thread)
  target_link_libraries(${t} PRIVATE sdcodec)
endforeach()
