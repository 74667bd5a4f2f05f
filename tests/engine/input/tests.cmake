# The end-to-end input tests run an engine program with the real window under the Xvfb harness, driven through XTest.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)

add_executable(input_child "${CMAKE_CURRENT_LIST_DIR}/children/InputChild.cpp" "${CMAKE_CURRENT_LIST_DIR}/children/XPointer.cpp")
target_link_libraries(input_child PRIVATE velkor velkor_test_xvfb)
velkor_target_defaults(input_child)
velkor_set_renderer(input_child OpenGL)
velkor_engine_entry(input_child)
add_dependencies(${TEST_TARGET} input_child)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_INPUT_CHILD=\"$<TARGET_FILE:input_child>\"")

# Virtual joysticks for the tests, shared with the application's tests.
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/JoystickTestSupport.cpp")
