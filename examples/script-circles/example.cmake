# Runs without a window: the frames are drawn by the headless renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "frame 1: the ball at x = 70 misses the box"
  "frame 2: the ball at x = 100 touches the box" "frame 3: the ball at x = 130 touches the box" "3 frames drawn")
