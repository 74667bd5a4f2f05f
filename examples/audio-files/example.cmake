# Runs without a window: sound needs no renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
# Its inputs are made at build time from a tone by Debian's encoders.
set(_example_audio_files "${CMAKE_CURRENT_BINARY_DIR}/example-audio-files-inputs")
set(_example_audio_files_inputs "${_example_audio_files}/tone.flac" "${_example_audio_files}/tone.mp3"
  "${_example_audio_files}/tone.ogg" "${_example_audio_files}/tone.opus" "${_example_audio_files}/tone.m4a")
add_custom_command(OUTPUT ${_example_audio_files_inputs}
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_inputs.py" "${_example_audio_files}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_inputs.py"
  COMMENT "Making the audio-files example's inputs"
  VERBATIM)
add_custom_target(example_audio_files_inputs DEPENDS ${_example_audio_files_inputs})
add_dependencies(${EXAMPLE_TARGET} example_audio_files_inputs)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} ARGS ${_example_audio_files_inputs} FILES first.ogg first.wav)
# The FLAC tone is exactly one second; the line of the stream comes only after both files read back.
if(TEST examples.audio-files)
  set_tests_properties(examples.audio-files PROPERTIES PASS_REGULAR_EXPRESSION
    "tone.flac: FLAC, 44100 Hz, 44100 frames, 1.000 s\n.*first.ogg: Ogg Vorbis, 44100 Hz, 44100 frames[^\n]*\nfirst.wav: WAVE, 44100 Hz, 44100 frames[^\n]*\nPlayed [^\n]*tone.flac for 0.5 s \\(streamed\\)")
endif()
