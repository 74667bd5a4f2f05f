# A window of its own, on the engine's process entry (two threads, the event pump on the main thread).
velkor_engine_entry(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "Type into the window; Enter prints the line, Control + V pastes, Escape ends."
  "Ended after 4 frames with an empty line.")
