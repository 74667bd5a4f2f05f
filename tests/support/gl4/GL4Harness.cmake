# The OpenGL test harness: an in-process engine with the OpenGL components on a private Xvfb server.
#   include("${CMAKE_SOURCE_DIR}/tests/support/gl4/GL4Harness.cmake")
#   velkor_add_gl4_test_executable(<target> <sources>... [EMBED <name> <file>...])
# Headers: "gl4/GLTestEngine.hpp", "gl4/GLCallCounter.hpp". The executable embeds the engine's resources, is built
# with the OpenGL renderer and has GLTestMain.cpp as its main.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")

if(NOT TARGET velkor_test_gl4)
  add_library(velkor_test_gl4 STATIC "${CMAKE_CURRENT_LIST_DIR}/GLTestEngine.cpp")
  target_include_directories(velkor_test_gl4 PUBLIC "${CMAKE_CURRENT_LIST_DIR}/.." "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(velkor_test_gl4 PUBLIC velkor velkor_test_xvfb GTest::gtest)
  velkor_target_defaults(velkor_test_gl4)
endif()

function(velkor_add_gl4_test_executable target)
  cmake_parse_arguments(PARSE_ARGV 1 _gl4 "" "" "EMBED")
  add_executable(${target} ${_gl4_UNPARSED_ARGUMENTS} "${CMAKE_SOURCE_DIR}/tests/support/gl4/GLTestMain.cpp")
  target_link_libraries(${target} PRIVATE velkor_test_gl4 GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    "VELKOR_TESTDATA_DIR=\"${VELKOR_TESTDATA_DIR}\""
    "VELKOR_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\""
    "VELKOR_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
  velkor_target_defaults(${target})
  velkor_set_renderer(${target} OpenGL)
  velkor_embed_resources(${target} ROOTS "${CMAKE_SOURCE_DIR}/resources" FILES ${VELKOR_BOX_SHADOW_FILES} ${_gl4_EMBED})
  add_dependencies(${target} velkor_box_shadow_images)
endfunction()
