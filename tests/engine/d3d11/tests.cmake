# The Direct3D 11 back end's tests. Without a context (test_d3d11): what it hands Direct3D, computed. With one: an
# in-process engine on the back end's components over the layer (tests/support/d3d11), one executable run as one
# CTest test per suite, each with its own X server and its own cache folder (labels d3d11 and gl).
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")

include("${CMAKE_SOURCE_DIR}/tests/support/d3d11/D3D11Harness.cmake")
set(_d3d11_context_sources)
foreach(name IN ITEMS AdapterTest BackBufferTest CommandStreamTest ConstantBufferPackingTest HLSLTest MeshTest ProgramTest Renderer2DTest Renderer3DTest RendererTest SamplerPairsTest SceneComparisonTest
    ShaderTest StatesTest SwapChainTest TextureTest ThreadsTest HLSLSourceTest)
  list(APPEND _d3d11_context_sources "${CMAKE_CURRENT_LIST_DIR}/${name}.cpp")
endforeach()
list(APPEND _d3d11_context_sources "${CMAKE_SOURCE_DIR}/tests/support/CommandStreamDump.cpp")
velkor_add_d3d11_test_executable(test_d3d11_engine ${_d3d11_context_sources})
target_include_directories(test_d3d11_engine PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support"
  "${CMAKE_CURRENT_LIST_DIR}")
target_compile_definitions(test_d3d11_engine PRIVATE "VELKOR_HLSL_DATA_DIR=\"${CMAKE_SOURCE_DIR}/tests/data/hlsl\"")

# A whole engine program on the back end (the engine's entry, its two threads), run by the D3D11Program tests.
add_executable(d3d11_program_child "${CMAKE_CURRENT_LIST_DIR}/children/D3D11ProgramChild.cpp")
target_link_libraries(d3d11_program_child PRIVATE velkor velkor_test_xvfb)
target_include_directories(d3d11_program_child PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
velkor_target_defaults(d3d11_program_child)
velkor_set_renderer(d3d11_program_child Direct3D11)
velkor_engine_entry(d3d11_program_child)
add_dependencies(test_d3d11_engine d3d11_program_child)
target_compile_definitions(test_d3d11_engine PRIVATE
  "VELKOR_D3D11_PROGRAM_CHILD=\"$<TARGET_FILE:d3d11_program_child>\"")

# One scene program built for each back end; the comparison tests run both and compare their pictures.
foreach(backend IN ITEMS gl4 d3d11)
  add_executable(scene_child_${backend} "${CMAKE_CURRENT_LIST_DIR}/children/SceneChild.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/render/PixelScenes.cpp")
  target_link_libraries(scene_child_${backend} PRIVATE velkor velkor_test_xvfb)
  target_include_directories(scene_child_${backend} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  velkor_target_defaults(scene_child_${backend})
  velkor_engine_entry(scene_child_${backend})
  add_dependencies(test_d3d11_engine scene_child_${backend})
endforeach()
velkor_set_renderer(scene_child_gl4 OpenGL)
velkor_set_renderer(scene_child_d3d11 Direct3D11)
# The text scenes' font and the GUI font beside what an engine program embeds by itself.
velkor_engine_asset_files(_scene_fonts FONTS mplus/mplus-1p-light.ttf noto-cjk/NotoSansCJK-Regular.ttc)
velkor_embed_resources(scene_child_gl4 ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_scene_fonts})
velkor_embed_resources(scene_child_d3d11 ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${VELKOR_D3D11_SHADER_FILES} ${_scene_fonts})
foreach(backend IN ITEMS gl4 d3d11)
  add_dependencies(scene_child_${backend} velkor_box_shadow_images ${_scene_fonts_TARGETS})
endforeach()
add_dependencies(scene_child_d3d11 velkor_d3d11_shaders)
target_sources(test_d3d11_engine PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/render/PixelScenes.cpp")
target_compile_definitions(test_d3d11_engine PRIVATE
  "VELKOR_SCENE_CHILD_GL4=\"$<TARGET_FILE:scene_child_gl4>\""
  "VELKOR_SCENE_CHILD_D3D11=\"$<TARGET_FILE:scene_child_d3d11>\"")

foreach(suite IN ITEMS D3D11Adapters D3D11BackBufferTest D3D11CommandStreams D3D11ConstantBuffers D3D11HLSL D3D11HLSLSource D3D11HLSLWithoutCompiler D3D11Meshes D3D11Program D3D11Renderer D3D11Renderer2D D3D11Renderer3D
    D3D11SamplerPairs D3D11Shaders
    D3D11States D3D11SwapChainTest D3D11Textures D3D11Threads)
  add_test(NAME d3d11.${suite} COMMAND test_d3d11_engine "--gtest_filter=${suite}.*")
  set_tests_properties(d3d11.${suite} PROPERTIES LABELS "${TEST_AREA};gl"
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/d3d11/cache-${suite}")
endforeach()

# One comparison test per scene group, each starting its own X server for its two children.
foreach(group IN ITEMS Shapes ThreeD Sprites RenderTargets Filters Text Gui Letterbox)
  add_test(NAME d3d11.D3D11SceneComparison.${group} COMMAND test_d3d11_engine
    "--gtest_filter=D3D11SceneComparison.${group}*")
  set_tests_properties(d3d11.D3D11SceneComparison.${group} PROPERTIES LABELS "${TEST_AREA};gl"
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/d3d11/cache-compare-${group}")
endforeach()

# A build whose resources lack one engine pixel shader.
set(_d3d11_no_copy)
list(LENGTH VELKOR_D3D11_SHADER_FILES _d3d11_shader_count)
math(EXPR _d3d11_last "${_d3d11_shader_count} - 1")
foreach(i RANGE 0 ${_d3d11_last} 2)
  math(EXPR j "${i} + 1")
  list(GET VELKOR_D3D11_SHADER_FILES ${i} name)
  list(GET VELKOR_D3D11_SHADER_FILES ${j} file)
  if(NOT name STREQUAL "engine/shader/d3d11/copy.ps")
    list(APPEND _d3d11_no_copy "${name}" "${file}")
  endif()
endforeach()
velkor_add_d3d11_test_executable(test_d3d11_no_copy "${CMAKE_CURRENT_LIST_DIR}/children/MissingCopyShaderTest.cpp"
  NO_ENGINE_RESOURCES EMBED ${_d3d11_no_copy})
add_dependencies(test_d3d11_no_copy velkor_d3d11_shaders)
target_include_directories(test_d3d11_no_copy PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
add_test(NAME d3d11.D3D11MissingCopyShader COMMAND test_d3d11_no_copy)
set_tests_properties(d3d11.D3D11MissingCopyShader PROPERTIES LABELS "${TEST_AREA};gl"
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/d3d11/cache-no-copy")
