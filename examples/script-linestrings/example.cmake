# Runs without a window: the frames are drawn by the headless renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "course: 4 waypoints, 3 legs, 300 long (closed: 523.6)"
  "smoothed: 25 points" "frame 1: the drone at (50, 0)" "frame 3: the drone at (100, 50) passes the gate"
  "frame 6: the drone at (200, 100)" "waypoint 4 is past the end: refused" "6 frames flown")
