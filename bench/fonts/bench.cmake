# The font benchmarks (run by hand, bench/fonts/run.sh): extraction of the whole embedded set against zstd's own
# program, shaping against a bare HarfBuzz loop, opening a face against FreeType and HarfBuzz alone, and glyph
# outlines and polygons against FreeType with AGG and against GEOS.
add_executable(fonts_extract "${CMAKE_CURRENT_LIST_DIR}/Extract.cpp")
target_link_libraries(fonts_extract PRIVATE velkor benchmark::benchmark)
target_include_directories(fonts_extract PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(fonts_extract)
velkor_set_renderer(fonts_extract Headless)
velkor_engine_asset_files(_fonts_bench_all FONTS ALL)
velkor_embed_resources(fonts_extract FILES ${_fonts_bench_all})
add_dependencies(fonts_extract ${_fonts_bench_all_TARGETS})
target_compile_definitions(fonts_extract PRIVATE "VELKOR_ENGINE_ASSET_DIR=\"${CMAKE_BINARY_DIR}/generated/engine\"")

add_executable(fonts_shaping "${CMAKE_CURRENT_LIST_DIR}/Shaping.cpp")
target_link_libraries(fonts_shaping PRIVATE velkor benchmark::benchmark)
target_include_directories(fonts_shaping PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(fonts_shaping)
velkor_set_renderer(fonts_shaping Headless)

# Glyph outlines against FreeType and AGG alone, and glyph polygons against GEOS's C library (libgeos-dev).
find_library(VELKOR_FONTS_GEOS_C geos_c)
find_path(VELKOR_FONTS_GEOS_C_INCLUDE geos_c.h)
if(VELKOR_FONTS_GEOS_C AND VELKOR_FONTS_GEOS_C_INCLUDE)
  add_executable(fonts_outlines "${CMAKE_CURRENT_LIST_DIR}/Outlines.cpp")
  target_link_libraries(fonts_outlines PRIVATE velkor benchmark::benchmark "${VELKOR_FONTS_GEOS_C}")
  target_include_directories(fonts_outlines PRIVATE "${CMAKE_SOURCE_DIR}/bench")
  target_include_directories(fonts_outlines SYSTEM PRIVATE "${VELKOR_FONTS_GEOS_C_INCLUDE}" ${AGG_INCLUDE_DIRS})
  velkor_target_defaults(fonts_outlines)
  velkor_set_renderer(fonts_outlines Headless)
else()
  message(STATUS "GEOS's C library not found (Debian libgeos-dev): fonts_outlines is left out")
endif()
