# Runs without a window: the script host needs no display.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "The script reported 385" "square(12) = 144")
