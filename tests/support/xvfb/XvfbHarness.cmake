# The Xvfb test harness: include this file from a test area's tests.cmake and link `velkor_test_xvfb`.
#   include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
#   target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
# Headers: "xvfb/XvfbServer.hpp" (the server), "xvfb/XClient.hpp" (Xlib/XTest checks), "xvfb/ChildProcess.hpp".
if(NOT TARGET velkor_test_xvfb)
  find_package(X11 REQUIRED)
  if(NOT X11_Xtst_FOUND)
    message(FATAL_ERROR "The Xvfb test harness needs libxtst-dev")
  endif()
  add_library(velkor_test_xvfb STATIC
    "${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/XClient.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/XvfbServer.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/XdndSource.cpp")
  target_include_directories(velkor_test_xvfb PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
  target_link_libraries(velkor_test_xvfb PUBLIC X11::X11 X11::Xtst Threads::Threads)
  velkor_target_defaults(velkor_test_xvfb)
endif()
