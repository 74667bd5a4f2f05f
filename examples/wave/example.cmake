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
