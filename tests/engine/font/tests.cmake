# Font tests: faces and shaping over Debian's fonts and the minimal engine font, which every table carries. The
# extraction tests run small programs with a cache folder of their own; each embeds only the rows it needs, and
# font_extract_full is the one test program with the whole set.
set(TEST_PROPERTIES ENVIRONMENT_MODIFICATION "XDG_CACHE_HOME=set:${CMAKE_BINARY_DIR}/tests/font/cache")

set(_font_test_dir "${CMAKE_BINARY_DIR}/tests/font")
set(_font_dejavu "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
add_custom_command(OUTPUT "${_font_test_dir}/cut1000.ttf" "${_font_test_dir}/empty.ttf"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_test_dir}"
  COMMAND dd "if=${_font_dejavu}" "of=${_font_test_dir}/cut1000.ttf" bs=1000 count=1 status=none
  COMMAND "${CMAKE_COMMAND}" -E touch "${_font_test_dir}/empty.ttf"
  DEPENDS "${_font_dejavu}"
  COMMENT "Making damaged fonts to embed"
  VERBATIM)
# The outline tests' font of chosen contours and fontTools' exact glyph areas, made by Debian's python3-fonttools;
# their polygons are checked against Shapely by a script the test runs.
add_custom_command(OUTPUT "${_font_test_dir}/outline-cases.ttf" "${_font_test_dir}/outline_areas.txt"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_test_dir}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/outlines/make_outline_cases.py"
          "${_font_test_dir}/outline-cases.ttf" "${_font_test_dir}/outline_areas.txt"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/outlines/make_outline_cases.py"
  COMMENT "Making the outline test font and areas"
  VERBATIM)
add_custom_target(font_outline_cases DEPENDS "${_font_test_dir}/outline-cases.ttf" "${_font_test_dir}/outline_areas.txt")
add_dependencies(${TEST_TARGET} font_outline_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_OUTLINE_CASES_FONT=\"${_font_test_dir}/outline-cases.ttf\""
  "VELKOR_OUTLINE_AREAS_FILE=\"${_font_test_dir}/outline_areas.txt\""
  "VELKOR_OUTLINE_CHECK_SCRIPT=\"${CMAKE_CURRENT_LIST_DIR}/outlines/check_polygons.py\"")

# A damaged font whose one glyph is far beyond its size, made by the same fontTools.
add_custom_command(OUTPUT "${_font_test_dir}/oversized-glyph.ttf"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_test_dir}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/outlines/make_oversized_glyph.py" "${_font_test_dir}/oversized-glyph.ttf"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/outlines/make_oversized_glyph.py"
  COMMENT "Making the oversized-glyph test font"
  VERBATIM)
add_custom_target(font_oversized_glyph DEPENDS "${_font_test_dir}/oversized-glyph.ttf")
add_dependencies(${TEST_TARGET} font_oversized_glyph)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_OVERSIZED_GLYPH_FONT=\"${_font_test_dir}/oversized-glyph.ttf\"")

# The two M PLUS 1 weights the application's font assets use.
velkor_engine_asset_files(_font_app_rows FONTS mplus/mplus-1p-light.ttf mplus/mplus-1p-regular.ttf)
velkor_embed_resources(${TEST_TARGET}
  FILES fonttest/cut1000.ttf "${_font_test_dir}/cut1000.ttf" fonttest/empty.ttf "${_font_test_dir}/empty.ttf"
        ${_font_app_rows})
add_dependencies(${TEST_TARGET} ${_font_app_rows_TARGETS})

# The extraction programs.
function(_font_extract_program name)
  add_executable(${name} "${CMAKE_CURRENT_LIST_DIR}/helpers/extract_child_main.cpp")
  target_link_libraries(${name} PRIVATE velkor)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  velkor_target_defaults(${name})
  velkor_set_renderer(${name} Headless)
  add_dependencies(${TEST_TARGET} ${name})
endfunction()

_font_extract_program(font_extract_full)
velkor_engine_asset_files(_font_all FONTS ALL SOUNDFONT)
velkor_embed_resources(font_extract_full FILES ${_font_all})
add_dependencies(font_extract_full ${_font_all_TARGETS})

# Rows 5 to 7, with one byte of the light weight flipped.
_font_extract_program(font_extract_damaged)
velkor_engine_asset_files(_font_mplus FONTS mplus/mplus-1p-thin.ttf mplus/mplus-1p-light.ttf mplus/mplus-1p-regular.ttf)
list(FIND _font_mplus "engine/font/mplus/mplus-1p-light.ttf.zstdcmp" _font_light)
math(EXPR _font_light_file "${_font_light} + 1")
list(GET _font_mplus ${_font_light_file} _font_light_source)
set(_font_damaged "${_font_test_dir}/mplus-1p-light.ttf.zstdcmp")
add_custom_command(OUTPUT "${_font_damaged}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_test_dir}"
  COMMAND python3 -c "import sys; b = bytearray(open(sys.argv[1], 'rb').read()); b[len(b) // 2] ^= 0x5A; open(sys.argv[2], 'wb').write(b)"
          "${_font_light_source}" "${_font_damaged}"
  DEPENDS "${_font_light_source}" ${_font_mplus_TARGETS}
  COMMENT "Damaging a compressed engine font"
  VERBATIM)
add_custom_target(font_damaged_resource DEPENDS "${_font_damaged}")
list(REMOVE_AT _font_mplus ${_font_light_file})
list(INSERT _font_mplus ${_font_light_file} "${_font_damaged}")
velkor_embed_resources(font_extract_damaged FILES ${_font_mplus})
add_dependencies(font_extract_damaged ${_font_mplus_TARGETS} font_damaged_resource)

_font_extract_program(font_extract_no_minimal)
velkor_embed_resources(font_extract_no_minimal NO_ENGINE_FONT)

# The three icon rows with DejaVu Sans as the brands row: Debian's Font Awesome is one face for both rows, so no
# code would be the brands face's alone. No other row: the typefaces of the M+ and colour emoji rows stay empty.
_font_extract_program(font_extract_brands)
velkor_engine_asset_files(_font_icons FONTS fontawesome/fontawesome-solid.otf
  materialdesignicons/materialdesignicons-webfont.ttf)
set(_font_brands "${_font_test_dir}/fontawesome-brands.otf.zstdcmp")
add_custom_command(OUTPUT "${_font_brands}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_font_test_dir}"
  COMMAND "${VELKOR_ZSTD_PROGRAM}" -3 --check --content-size -q -f "${_font_dejavu}" -o "${_font_brands}"
  DEPENDS "${_font_dejavu}"
  COMMENT "Compressing DejaVu Sans as the brands icon row"
  VERBATIM)
add_custom_target(font_brands_resource DEPENDS "${_font_brands}")
velkor_embed_resources(font_extract_brands
  FILES ${_font_icons} engine/font/fontawesome/fontawesome-brands.otf.zstdcmp "${_font_brands}")
add_dependencies(font_extract_brands ${_font_icons_TARGETS} font_brands_resource)

# The light weight alone (with the minimal font every table holds): one extraction, for two starts at once on a
# busy disk, the shim making each sync below the cache folder wait.
_font_extract_program(font_extract_light)
velkor_engine_asset_files(_font_light_row FONTS mplus/mplus-1p-light.ttf)
velkor_embed_resources(font_extract_light FILES ${_font_light_row})
add_dependencies(font_extract_light ${_font_light_row_TARGETS})
include("${CMAKE_SOURCE_DIR}/tests/support/slowsync/SlowSync.cmake")
velkor_use_slow_sync(${TEST_TARGET})

include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_ENGINE_MIN_FONT_FILE=\"${VELKOR_ENGINE_MIN_FONT}\""
  "VELKOR_FONT_TEST_DATA=\"${CMAKE_CURRENT_LIST_DIR}/data\""
  "VELKOR_FONT_EXTRACT_FULL=\"$<TARGET_FILE:font_extract_full>\""
  "VELKOR_FONT_EXTRACT_DAMAGED=\"$<TARGET_FILE:font_extract_damaged>\""
  "VELKOR_FONT_EXTRACT_NO_MINIMAL=\"$<TARGET_FILE:font_extract_no_minimal>\""
  "VELKOR_FONT_EXTRACT_BRANDS=\"$<TARGET_FILE:font_extract_brands>\""
  "VELKOR_FONT_EXTRACT_LIGHT=\"$<TARGET_FILE:font_extract_light>\"")

# Pixel tests on the in-process OpenGL engine, with the application's two M PLUS 1 rows and the emoji and icon
# rows embedded; one CTest test per suite.
include("${CMAKE_SOURCE_DIR}/tests/support/gl4/GL4Harness.cmake")
velkor_engine_asset_files(_font_gl_rows FONTS mplus/mplus-1p-light.ttf mplus/mplus-1p-regular.ttf
  noto-emoji/NotoColorEmoji.ttf fontawesome/fontawesome-solid.otf fontawesome/fontawesome-brands.otf
  materialdesignicons/materialdesignicons-webfont.ttf)
velkor_add_gl4_test_executable(test_font_gl "${CMAKE_CURRENT_LIST_DIR}/gl/FontPixelTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/gl/DistanceFontPixelTest.cpp" "${CMAKE_CURRENT_LIST_DIR}/gl/PrintPixelTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/gl/OutlinePixelTest.cpp" "${CMAKE_SOURCE_DIR}/tests/support/render/PixelScenes.cpp"
  EMBED ${_font_gl_rows})
add_dependencies(test_font_gl ${_font_gl_rows_TARGETS})
target_include_directories(test_font_gl PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support")
foreach(suite IN ITEMS GLText GLDistance GLPrint GLOutline)
  add_test(NAME font.${suite} COMMAND test_font_gl "--gtest_filter=${suite}.*")
  set_tests_properties(font.${suite} PROPERTIES LABELS "${TEST_AREA};gl"
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/font/cache-gl")
endforeach()

# The same harness in a build whose resources lack sdffont.frag; its start must stop at the font component.
file(GLOB_RECURSE _font_resources CONFIGURE_DEPENDS LIST_DIRECTORIES false "${CMAKE_SOURCE_DIR}/resources/*")
set(_font_no_sdf)
foreach(file IN LISTS _font_resources)
  file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}/resources" "${file}")
  if(NOT name STREQUAL "engine/shader/glsl/sdffont.frag")
    list(APPEND _font_no_sdf "${name}" "${file}")
  endif()
endforeach()
add_executable(test_font_gl_no_sdf "${CMAKE_CURRENT_LIST_DIR}/gl/MissingFontShaderTest.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/gl4/GLTestMain.cpp")
target_link_libraries(test_font_gl_no_sdf PRIVATE velkor_test_gl4)
velkor_target_defaults(test_font_gl_no_sdf)
velkor_set_renderer(test_font_gl_no_sdf OpenGL)
velkor_embed_resources(test_font_gl_no_sdf FILES ${VELKOR_BOX_SHADOW_FILES} ${_font_no_sdf} ${_font_app_rows})
add_dependencies(test_font_gl_no_sdf velkor_box_shadow_images ${_font_app_rows_TARGETS})
target_include_directories(test_font_gl_no_sdf PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
add_test(NAME font.GLMissingFontShader COMMAND test_font_gl_no_sdf)
set_tests_properties(font.GLMissingFontShader PROPERTIES LABELS "${TEST_AREA};gl"
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/font/cache-gl-no-sdf")

include("${CMAKE_CURRENT_LIST_DIR}/gui/gui.cmake")
