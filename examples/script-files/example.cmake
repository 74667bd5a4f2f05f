# Runs without a window. The script writes a log and a settings file into the folder it was started in, and reads
# both back.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} FILES log.txt settings.ini
  EXPECT "1 squared is 1" "2 squared is 4" "3 squared is 9" "log.txt: 3 lines, UTF8_WITH_BOM"
         "Window.title = Hovrix" "settings.ini is a file: true")
