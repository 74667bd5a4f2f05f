# A window of its own on the OpenGL back end, on the engine's process entry.
velkor_engine_entry(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "Click to make sparks; the cursor leaves a trail." "Sparks: 3 bursts")
