# A window of its own on the platform's renderer, on the engine's process entry.
velkor_engine_entry(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "Hello, Velkor: 4 frames in a 800 x 600 scene")
