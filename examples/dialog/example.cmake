# Runs without a window: the dialog is a process of its own. A test run is never interactive, so no dialog opens
# and the answer is "none".
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "none")
