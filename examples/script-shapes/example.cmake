# Runs without a window: the frames are drawn by the headless renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "frame 1: the bar reaches x = 50, overlap (0, 0, 0, 0)"
  "frame 2: the bar reaches x = 100, overlap (100, 20, 0, 40)"
  "frame 3: the bar reaches x = 150, overlap (100, 20, 50, 40)" "3 frames drawn")
