# A window of its own on the OpenGL back end, with the M PLUS 1 regular weight embedded.
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_engine_asset_files(_example_outline_fonts FONTS mplus/mplus-1p-regular.ttf)
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_example_outline_fonts})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images ${_example_outline_fonts_TARGETS})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW
  EXPECT "o: 2 rings, 1 polygon, 1 hole" "Every glyph was drawn three ways")
