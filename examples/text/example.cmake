# A window of its own on the OpenGL back end, with the M PLUS 1 weights and the colour emoji embedded.
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_engine_asset_files(_example_text_fonts FONTS mplus/mplus-1p-light.ttf mplus/mplus-1p-regular.ttf
  noto-emoji/NotoColorEmoji.ttf)
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_example_text_fonts})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images ${_example_text_fonts_TARGETS})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "Every text was drawn")
