# A window of its own on the OpenGL back end, on the engine's process entry.
velkor_engine_entry(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW
  EXPECT "plate: 3 holes" "bow tie: 2 lobes" "letter O: 1 polygon, 1 hole")
