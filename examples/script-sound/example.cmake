# Runs without a window; the sound plays on the system's output (SDL's dummy driver in the tests).
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} FILES tone.wav
  EXPECT "saved tone.wav: yes, 0.5 s" "the piano note is audible" "voices playing: some" "latest samples: 256"
         "keys: A, Enter, MouseL")
