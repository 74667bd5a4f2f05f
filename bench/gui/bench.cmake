# The simple-GUI benchmark (run by hand, bench/gui/run.sh): a menu page of 30 widgets on the OpenGL back end, its
# first frame with the GUI font cold, and a warm page against the same labels from pre-built drawable texts plus
# the same shapes.
add_executable(gui_widgets "${CMAKE_CURRENT_LIST_DIR}/gui_widgets.cpp")
target_link_libraries(gui_widgets PRIVATE velkor)
velkor_target_defaults(gui_widgets)
velkor_set_renderer(gui_widgets OpenGL)
velkor_engine_entry(gui_widgets)
velkor_engine_asset_files(_gui_bench_fonts FONTS noto-cjk/NotoSansCJK-Regular.ttc fontawesome/fontawesome-solid.otf
  materialdesignicons/materialdesignicons-webfont.ttf)
velkor_embed_resources(gui_widgets ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_gui_bench_fonts})
add_dependencies(gui_widgets velkor_box_shadow_images ${_gui_bench_fonts_TARGETS})
