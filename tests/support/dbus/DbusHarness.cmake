# The private session bus of the tests: include after the Xvfb harness and link `velkor_test_dbus`.
#   include("${CMAKE_SOURCE_DIR}/tests/support/dbus/DbusHarness.cmake")
#   target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_dbus)
# Header: "dbus/DbusSession.hpp". Needs dbus-daemon on PATH (and the programs a test starts on the bus).
if(NOT TARGET velkor_test_dbus)
  add_library(velkor_test_dbus STATIC "${CMAKE_CURRENT_LIST_DIR}/DbusSession.cpp")
  target_include_directories(velkor_test_dbus PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
  target_compile_definitions(velkor_test_dbus PRIVATE
    "VELKOR_DBUS_SESSION_CONF=\"${CMAKE_CURRENT_LIST_DIR}/session.conf\"")
  target_link_libraries(velkor_test_dbus PUBLIC velkor_test_xvfb)
  velkor_target_defaults(velkor_test_dbus)
endif()
