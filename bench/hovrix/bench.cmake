# The simulator's benchmarks, linked to the application library.
add_executable(hovrix_flight_step "${CMAKE_CURRENT_LIST_DIR}/flight_step.cpp")
target_link_libraries(hovrix_flight_step PRIVATE hovrix_app benchmark::benchmark)
target_include_directories(hovrix_flight_step PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(hovrix_flight_step)
set_property(TARGET hovrix_flight_step PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(hovrix_flight_step)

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
