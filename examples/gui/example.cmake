# A window of its own on the OpenGL back end, with the GUI font's face and its two icon faces embedded.
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_engine_asset_files(_example_gui_fonts FONTS noto-cjk/NotoSansCJK-Regular.ttc
  fontawesome/fontawesome-solid.otf materialdesignicons/materialdesignicons-webfont.ttf)
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_example_gui_fonts})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images ${_example_gui_fonts_TARGETS})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "GUI font: Noto Sans CJK JP, 20 px" "Every widget was drawn")
