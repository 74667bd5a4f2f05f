# The bitmap text benchmark (run by hand, bench/text/run.sh): warm-cache glyph drawing on the OpenGL back end
# against a bare FreeType + HarfBuzz loop measured in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELKOR_TEXT_BENCH_FT IMPORTED_TARGET freetype2 harfbuzz)
if(VELKOR_TEXT_BENCH_FT_FOUND)
  add_executable(text_warm "${CMAKE_CURRENT_LIST_DIR}/TextWarm.cpp")
  target_link_libraries(text_warm PRIVATE velkor PkgConfig::VELKOR_TEXT_BENCH_FT)
  velkor_target_defaults(text_warm)
  velkor_set_renderer(text_warm OpenGL)
  velkor_engine_entry(text_warm)
else()
  message(STATUS "FreeType or HarfBuzz not found: text_warm is left out")
endif()
