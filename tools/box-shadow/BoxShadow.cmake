# The box-shadow images are made at build time by a small generator and embedded under
# engine/texture/box-shadow/ by every executable that embeds the engine's resources.
# VELKOR_BOX_SHADOW_FILES holds the (resource name, file) pairs for velkor_embed_resources(... FILES ...);
# a target that embeds them also needs add_dependencies(<target> velkor_box_shadow_images).
add_executable(box-shadow-images "${CMAKE_CURRENT_LIST_DIR}/BoxShadowImages.cpp")
target_link_libraries(box-shadow-images PRIVATE PNG::PNG)
velkor_target_defaults(box-shadow-images)

set(_velkor_box_shadow_dir "${CMAKE_BINARY_DIR}/generated/engine/texture/box-shadow")
set(VELKOR_BOX_SHADOW_FILES)
set(_velkor_box_shadow_outputs)
foreach(side IN ITEMS 256 128 64 32 16 8)
  list(APPEND VELKOR_BOX_SHADOW_FILES engine/texture/box-shadow/${side}.png "${_velkor_box_shadow_dir}/${side}.png")
  list(APPEND _velkor_box_shadow_outputs "${_velkor_box_shadow_dir}/${side}.png")
endforeach()
add_custom_command(OUTPUT ${_velkor_box_shadow_outputs}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_velkor_box_shadow_dir}"
  COMMAND box-shadow-images "${_velkor_box_shadow_dir}"
  DEPENDS box-shadow-images
  COMMENT "Making the box-shadow images"
  VERBATIM)
add_custom_target(velkor_box_shadow_images DEPENDS ${_velkor_box_shadow_outputs})
