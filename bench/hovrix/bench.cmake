# The simulator's benchmarks, linked to the application library.
add_executable(hovrix_flight_step "${CMAKE_CURRENT_LIST_DIR}/flight_step.cpp")
target_link_libraries(hovrix_flight_step PRIVATE hovrix_app benchmark::benchmark)
target_include_directories(hovrix_flight_step PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(hovrix_flight_step)
set_property(TARGET hovrix_flight_step PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(hovrix_flight_step)

# The drone's sprite pictures loaded on the OpenGL back end, against libpng alone on the same files.
find_package(PNG REQUIRED)
add_executable(hovrix_sprite_loading "${CMAKE_CURRENT_LIST_DIR}/sprite_loading.cpp")
target_link_libraries(hovrix_sprite_loading PRIVATE hovrix_app PNG::PNG)
target_compile_definitions(hovrix_sprite_loading
  PRIVATE HOVRIX_BENCH_PLAYER_DIR="${CMAKE_BINARY_DIR}/generated/Hovrix/image/unit/player")
velkor_target_defaults(hovrix_sprite_loading)
velkor_set_renderer(hovrix_sprite_loading OpenGL)
velkor_engine_entry(hovrix_sprite_loading)
velkor_embed_resources(hovrix_sprite_loading ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${HOVRIX_ENGINE_ASSETS} ${HOVRIX_ASSET_FILES})
add_dependencies(hovrix_sprite_loading velkor_box_shadow_images ${HOVRIX_ENGINE_ASSETS_TARGETS} hovrix_assets)

# The flight scene's frames, headless, into an in-memory vertex batch (callgrind_split.py reads its profile).
add_executable(hovrix_scene_frame "${CMAKE_CURRENT_LIST_DIR}/scene_frame.cpp")
target_link_libraries(hovrix_scene_frame PRIVATE hovrix_app)
target_include_directories(hovrix_scene_frame PRIVATE "${CMAKE_SOURCE_DIR}/bench" "${CMAKE_SOURCE_DIR}/tests")
velkor_target_defaults(hovrix_scene_frame)
set_property(TARGET hovrix_scene_frame PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(hovrix_scene_frame)
velkor_embed_resources(hovrix_scene_frame FILES ${HOVRIX_ASSET_FILES})
add_dependencies(hovrix_scene_frame hovrix_assets)

# Frame pacing (bench/hovrix/pacing.sh): a swap-stamping library preloaded into the simulator and into its reference,
# the set-up with the logo scene alone.
add_library(hovrix_framestamp MODULE "${CMAKE_CURRENT_LIST_DIR}/framestamp.c")
target_link_libraries(hovrix_framestamp PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(hovrix_framestamp PROPERTIES PREFIX "" C_STANDARD 11)
add_executable(hovrix_logo_only "${CMAKE_CURRENT_LIST_DIR}/logo_only.cpp")
target_link_libraries(hovrix_logo_only PRIVATE hovrix_app)
velkor_target_defaults(hovrix_logo_only)
velkor_engine_entry(hovrix_logo_only)
velkor_embed_resources(hovrix_logo_only ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${HOVRIX_ENGINE_ASSETS} ${HOVRIX_ASSET_FILES})
add_dependencies(hovrix_logo_only velkor_box_shadow_images ${HOVRIX_ENGINE_ASSETS_TARGETS} hovrix_assets)
velkor_executable_hooks(hovrix_logo_only)

# The flight display's frame against the same drawing without panels; the UI fonts are embedded.
add_executable(hovrix_ui_frame "${CMAKE_CURRENT_LIST_DIR}/ui_frame.cpp")
target_link_libraries(hovrix_ui_frame PRIVATE hovrix_app benchmark::benchmark)
target_include_directories(hovrix_ui_frame PRIVATE "${CMAKE_SOURCE_DIR}/bench" "${CMAKE_SOURCE_DIR}/tests")
velkor_target_defaults(hovrix_ui_frame)
set_property(TARGET hovrix_ui_frame PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_engine_asset_files(_ui_frame_fonts FONTS mplus/mplus-1p-regular.ttf mplus/mplus-1p-light.ttf)
velkor_embed_resources(hovrix_ui_frame FILES ${_ui_frame_fonts})
add_dependencies(hovrix_ui_frame ${_ui_frame_fonts_TARGETS})
velkor_executable_hooks(hovrix_ui_frame)

# The application frame benchmark (bench/hovrix/app_frame.sh) flies on the end-to-end test's virtual pad.
if(EXISTS "${CMAKE_SOURCE_DIR}/tests/app/e2e/pad/pad.c")
  add_library(hovrix_bench_pad MODULE "${CMAKE_SOURCE_DIR}/tests/app/e2e/pad/pad.c")
  target_link_libraries(hovrix_bench_pad PRIVATE SDL2::SDL2 Threads::Threads ${CMAKE_DL_LIBS})
  set_target_properties(hovrix_bench_pad PROPERTIES PREFIX "" C_STANDARD 11)
endif()
