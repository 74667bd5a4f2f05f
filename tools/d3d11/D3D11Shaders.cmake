# The Direct3D 11 back end's engine shaders are containers that a small generator makes at build time from the
# GLSL programs, embedded under engine/shader/d3d11/ by the programs that use them.
# VELKOR_D3D11_SHADER_FILES holds the (resource name, file) pairs for velkor_embed_resources(... FILES ...);
# a target that embeds them also needs add_dependencies(<target> velkor_d3d11_shaders).
add_executable(d3d11-shader-containers "${CMAKE_CURRENT_LIST_DIR}/D3D11ShaderContainers.cpp")
target_link_libraries(d3d11-shader-containers PRIVATE velkor)
velkor_target_defaults(d3d11-shader-containers)
set_property(TARGET d3d11-shader-containers PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(d3d11-shader-containers)

set(_velkor_d3d11_glsl_dir "${CMAKE_SOURCE_DIR}/resources/engine/shader/glsl")
set(_velkor_d3d11_shader_dir "${CMAKE_BINARY_DIR}/generated/engine/shader/d3d11")
set(VELKOR_D3D11_SHADER_FILES)
set(_velkor_d3d11_shader_outputs)
set(_velkor_d3d11_shader_inputs)
foreach(program IN ITEMS
    sprite.vs fullscreen_triangle.vs quad_warp.vs forward3d.vs line3d.vs
    shape.ps square_dot.ps round_dot.ps texture.ps fullscreen_triangle.ps copy.ps gaussian_blur_5.ps
    gaussian_blur_9.ps gaussian_blur_13.ps apply_srgb_curve.ps quad_warp.ps bitmapfont.ps sdffont.ps
    sdffont_outline.ps sdffont_shadow.ps sdffont_outlineshadow.ps msdffont.ps msdffont_outline.ps
    msdffont_shadow.ps msdffont_outlineshadow.ps msdfprint.ps forward3d.ps line3d.ps sky.ps shape_noadd.ps
    texture_noadd.ps)
  list(APPEND VELKOR_D3D11_SHADER_FILES engine/shader/d3d11/${program} "${_velkor_d3d11_shader_dir}/${program}")
  list(APPEND _velkor_d3d11_shader_outputs "${_velkor_d3d11_shader_dir}/${program}")
  string(REGEX REPLACE "\\.vs$" ".vert" glsl "${program}")
  string(REGEX REPLACE "\\.ps$" ".frag" glsl "${glsl}")
  list(APPEND _velkor_d3d11_shader_inputs "${_velkor_d3d11_glsl_dir}/${glsl}")
endforeach()
add_custom_command(OUTPUT ${_velkor_d3d11_shader_outputs}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_velkor_d3d11_shader_dir}"
  COMMAND d3d11-shader-containers "${_velkor_d3d11_glsl_dir}" "${_velkor_d3d11_shader_dir}"
  # The containers also seed the fuzzer of their reader (fuzz/run.sh d3d11_shader_container).
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${_velkor_d3d11_shader_dir}"
    "${CMAKE_BINARY_DIR}/fuzz-seeds/d3d11_shader_container"
  DEPENDS d3d11-shader-containers ${_velkor_d3d11_shader_inputs}
  COMMENT "Making the Direct3D 11 shader containers"
  VERBATIM)
add_custom_target(velkor_d3d11_shaders DEPENDS ${_velkor_d3d11_shader_outputs})
