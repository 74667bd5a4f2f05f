# Runs without a window: sound needs no renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
# Its sound is written at build time and embedded as a resource, as the application's sound effects are.
set(_example_audio_sound "${CMAKE_CURRENT_BINARY_DIR}/example-audio-tone.wav")
add_custom_command(OUTPUT "${_example_audio_sound}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_sound.py" "${_example_audio_sound}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_sound.py"
  COMMENT "Making the audio example's sound"
  VERBATIM)
add_custom_target(example_audio_sound DEPENDS "${_example_audio_sound}")
add_dependencies(${EXAMPLE_TARGET} example_audio_sound)
velkor_embed_resources(${EXAMPLE_TARGET} FILES example/audio/tone.wav "${_example_audio_sound}")
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
# On the device (SDL's dummy driver under CTest): the line is printed only when the sounds played and ended on time.
velkor_example_test(${EXAMPLE_TARGET})
if(TEST examples.audio)
  set_tests_properties(examples.audio PROPERTIES PASS_REGULAR_EXPRESSION "The device played every sound")
endif()
# Offline: the mix is saved and read back; the line is printed only when the file is not silent.
if(VELKOR_BUILD_TESTS)
  add_test(NAME examples.audio_render
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY $<TARGET_FILE:${EXAMPLE_TARGET}> --render
      "${CMAKE_CURRENT_BINARY_DIR}/example-audio-render.wav")
  set_tests_properties(examples.audio_render PROPERTIES LABELS examples
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy" TIMEOUT 120
    PASS_REGULAR_EXPRESSION "The rendered mix is not silent")
endif()
