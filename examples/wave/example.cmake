# Runs without a window: the codecs are engine components, the renderer is not needed.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
# Its input, a tone between two silences, is written at build time.
set(_example_wave_input "${CMAKE_CURRENT_BINARY_DIR}/example-wave-input.wav")
add_custom_command(OUTPUT "${_example_wave_input}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_input.py" "${_example_wave_input}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_input.py"
  COMMENT "Making the wave example's input"
  VERBATIM)
add_custom_target(example_wave_input DEPENDS "${_example_wave_input}")
add_dependencies(${EXAMPLE_TARGET} example_wave_input)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} ARGS "${_example_wave_input}")
# The trimmed length of that input is known: one silent frame either side of the 11025-frame tone. The regular
# expression replaces the exit-code check, so it also demands the read-back line that only a good run prints.
if(TEST examples.wave)
  set_tests_properties(examples.wave PROPERTIES PASS_REGULAR_EXPRESSION
    "trimmed: 22050 Hz, 11027 frames[^\n]*\n.*The saved file holds the trimmed sound")
endif()
