# The engine's Direct3D 11 shader containers ride along in this test's own table, as the back end embeds them.
velkor_embed_resources(${TEST_TARGET} FILES ${VELKOR_D3D11_SHADER_FILES})
add_dependencies(${TEST_TARGET} velkor_d3d11_shaders)

# The context suites open a window on their own X server (one per test process).
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
