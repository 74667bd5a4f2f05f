# Runs without a window: the codecs are engine components, the renderer is not needed.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET})
