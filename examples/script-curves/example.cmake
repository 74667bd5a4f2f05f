# Runs without a window: the frames are drawn by the headless renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "ring through 4 points: 4 segments, 284.9 long"
  "frame 1: the star is at (40.0, 40.0)" "frame 2: the star is at (76.2, 39.7)"
  "frame 3: the star is at (110.0, 55.0)" "3 frames drawn")
