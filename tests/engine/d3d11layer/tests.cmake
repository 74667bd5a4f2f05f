# The engine's Direct3D 11 shader containers ride along in the test tables, as the back end embeds them.
velkor_embed_resources(${TEST_TARGET} FILES ${VELKOR_D3D11_SHADER_FILES})
add_dependencies(${TEST_TARGET} velkor_d3d11_shaders)
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")

# The suites that need a GL context: a second executable, run as one CTest test per suite, so that each suite
# starts one X server (labels d3d11layer and gl).
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
set(_d3d11layer_context_sources)
foreach(name IN ITEMS ContextTest ConventionsTest InputLayoutTest MapsAndCopiesTest QueueBeforeContextTest RebindTest SameBitsTest
    StatesTest SwapChainTest TargetsTest ThreadsTest)
  list(APPEND _d3d11layer_context_sources "${CMAKE_CURRENT_LIST_DIR}/${name}.cpp")
endforeach()
add_executable(test_d3d11layer_context ${_d3d11layer_context_sources})
target_link_libraries(test_d3d11layer_context PRIVATE velkor velkor_test_xvfb GTest::gmock GTest::gtest_main)
target_include_directories(test_d3d11layer_context PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
target_compile_definitions(test_d3d11layer_context PRIVATE "VELKOR_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")
velkor_target_defaults(test_d3d11layer_context)
set_property(TARGET test_d3d11layer_context PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_embed_resources(test_d3d11layer_context FILES ${VELKOR_D3D11_SHADER_FILES})
add_dependencies(test_d3d11layer_context velkor_d3d11_shaders)
velkor_executable_hooks(test_d3d11layer_context)
foreach(suite IN ITEMS D3D11LayerContext D3D11LayerConventions D3D11LayerQueue D3D11LayerSameBits)
  add_test(NAME d3d11layer.${suite} COMMAND test_d3d11layer_context "--gtest_filter=${suite}.*")
  set_tests_properties(d3d11layer.${suite} PROPERTIES LABELS "${TEST_AREA};gl"
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endforeach()
