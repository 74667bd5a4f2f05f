# The window tests run engine programs as child processes under a private X server (the Xvfb harness).
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)

# One engine program with the real window (OpenGL) and one headless; the same scenarios, chosen at run time.
foreach(kind IN ITEMS OpenGL Headless)
  string(TOLOWER ${kind} suffix)
  set(child window_child_${suffix})
  add_executable(${child} "${CMAKE_CURRENT_LIST_DIR}/children/WindowChild.cpp")
  target_link_libraries(${child} PRIVATE velkor velkor_test_xvfb)
  velkor_target_defaults(${child})
  velkor_set_renderer(${child} ${kind})
  velkor_engine_entry(${child})
  add_dependencies(${TEST_TARGET} ${child})
  string(TOUPPER ${suffix} upper)
  target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_WINDOW_CHILD_${upper}=\"$<TARGET_FILE:${child}>\"")
endforeach()
