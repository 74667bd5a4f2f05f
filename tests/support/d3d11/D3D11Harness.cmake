# The Direct3D 11 test harness: an in-process engine with the Direct3D 11 components on a private Xvfb server.
#   include("${CMAKE_SOURCE_DIR}/tests/support/d3d11/D3D11Harness.cmake")
#   velkor_add_d3d11_test_executable(<target> <sources>... [EMBED <name> <file>...] [NO_ENGINE_RESOURCES])
# Header: "d3d11/D3D11TestEngine.hpp". The executable embeds the engine's resources with the shader containers
# (unless NO_ENGINE_RESOURCES: then only what EMBED names), is built with the Direct3D 11 renderer and has
# D3D11TestMain.cpp as its main.
include("${CMAKE_SOURCE_DIR}/tests/support/gl4/GL4Harness.cmake")

if(NOT TARGET velkor_test_d3d11)
  add_library(velkor_test_d3d11 STATIC "${CMAKE_CURRENT_LIST_DIR}/D3D11TestEngine.cpp")
  target_link_libraries(velkor_test_d3d11 PUBLIC velkor_test_gl4)
  velkor_target_defaults(velkor_test_d3d11)
endif()

function(velkor_add_d3d11_test_executable target)
  cmake_parse_arguments(PARSE_ARGV 1 _d3d11 "NO_ENGINE_RESOURCES" "" "EMBED")
  add_executable(${target} ${_d3d11_UNPARSED_ARGUMENTS} "${CMAKE_SOURCE_DIR}/tests/support/d3d11/D3D11TestMain.cpp")
  target_link_libraries(${target} PRIVATE velkor_test_d3d11 GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    "VELKOR_TESTDATA_DIR=\"${VELKOR_TESTDATA_DIR}\""
    "VELKOR_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\""
    "VELKOR_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
  velkor_target_defaults(${target})
  velkor_set_renderer(${target} Direct3D11)
  if(_d3d11_NO_ENGINE_RESOURCES)
    velkor_embed_resources(${target} FILES ${_d3d11_EMBED})
  else()
    velkor_embed_resources(${target} ROOTS "${CMAKE_SOURCE_DIR}/resources"
      FILES ${VELKOR_BOX_SHADOW_FILES} ${VELKOR_D3D11_SHADER_FILES} ${_d3d11_EMBED})
    add_dependencies(${target} velkor_box_shadow_images velkor_d3d11_shaders)
  endif()
endfunction()
