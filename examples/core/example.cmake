# Runs without a window or an engine.
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET})
