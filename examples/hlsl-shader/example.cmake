# A window of its own on the Direct3D 11 back end, on the engine's process entry, with the user's shaders as its own
# resources; its twin example-hlsl-shader-gl draws the same on the OpenGL back end with the GLSL twins.
velkor_set_renderer(${EXAMPLE_TARGET} Direct3D11)
velkor_engine_entry(${EXAMPLE_TARGET})
set(_hlsl_shader_files)
foreach(file IN ITEMS wave.hlsl wave.frag pulse.hlsl pulse.frag)
  list(APPEND _hlsl_shader_files "example/hlsl-shader/${file}" "${CMAKE_CURRENT_LIST_DIR}/shaders/${file}")
endforeach()
# Embedding its own files, it names the engine's resources too (the compiled engine shaders on Direct3D 11).
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${VELKOR_D3D11_SHADER_FILES} ${_hlsl_shader_files})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images velkor_d3d11_shaders)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "hlsl-shader: 5 frames drawn with the user's shaders")

add_executable(${EXAMPLE_TARGET}-gl ${sources})
target_link_libraries(${EXAMPLE_TARGET}-gl PRIVATE velkor)
velkor_target_defaults(${EXAMPLE_TARGET}-gl)
velkor_set_renderer(${EXAMPLE_TARGET}-gl OpenGL)
velkor_engine_entry(${EXAMPLE_TARGET}-gl)
velkor_embed_resources(${EXAMPLE_TARGET}-gl ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_hlsl_shader_files})
add_dependencies(${EXAMPLE_TARGET}-gl velkor_box_shadow_images)
velkor_executable_hooks(${EXAMPLE_TARGET}-gl)
velkor_example_test(${EXAMPLE_TARGET}-gl WINDOW EXPECT "hlsl-shader: 5 frames drawn with the user's shaders")
