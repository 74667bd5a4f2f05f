# The engine's fonts and its General MIDI SoundFont, made at build time from installed Debian packages and
# embedded under engine/font/ and engine/soundfont/. Nothing is written into the source tree.
#
#   velkor_engine_asset_files(<out-var> FONTS ALL|<row path>... [SOUNDFONT])
#
# sets <out-var> to the (resource name, file) pairs for the target's one velkor_embed_resources(... FILES ...)
# call and <out-var>_TARGETS to the targets that make them (add_dependencies(<target> ${<out-var>_TARGETS})).
# The minimal font (row 0) is not among them: velkor_embed_resources adds it to every table it makes.

find_program(VELKOR_ZSTD_PROGRAM zstd)
if(NOT VELKOR_ZSTD_PROGRAM)
  message(FATAL_ERROR "The engine's fonts are compressed with the zstd program: install the Debian package zstd")
endif()
find_program(VELKOR_PYFTSUBSET_PROGRAM pyftsubset)
if(NOT VELKOR_PYFTSUBSET_PROGRAM)
  message(FATAL_ERROR "The engine's minimal font is cut with pyftsubset: install the Debian package fonttools")
endif()

set(_velkor_asset_dir "${CMAKE_BINARY_DIR}/generated/engine")
set(_velkor_cjk "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
set(_velkor_mplus "/usr/share/fonts/opentype/mplus")
set(_velkor_awesome "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf")

# Row path under engine/font/, source file, Debian package. Rows 2 and 3 have no source.
set(_velkor_font_rows
  "noto-cjk/NotoSansCJK-Regular.ttc|${_velkor_cjk}|fonts-noto-cjk"
  "noto-emoji/NotoColorEmoji.ttf|/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf|fonts-noto-color-emoji"
  "mplus/mplus-1p-thin.ttf|${_velkor_mplus}/Mplus1-Thin.otf|fonts-mplus"
  "mplus/mplus-1p-light.ttf|${_velkor_mplus}/Mplus1-Light.otf|fonts-mplus"
  "mplus/mplus-1p-regular.ttf|${_velkor_mplus}/Mplus1-Regular.otf|fonts-mplus"
  "mplus/mplus-1p-medium.ttf|${_velkor_mplus}/Mplus1-Medium.otf|fonts-mplus"
  "mplus/mplus-1p-bold.ttf|${_velkor_mplus}/Mplus1-Bold.otf|fonts-mplus"
  "mplus/mplus-1p-heavy.ttf|${_velkor_mplus}/Mplus1-ExtraBold.otf|fonts-mplus"
  "mplus/mplus-1p-black.ttf|${_velkor_mplus}/Mplus1-Black.otf|fonts-mplus"
  "fontawesome/fontawesome-solid.otf|${_velkor_awesome}|fonts-font-awesome"
  "fontawesome/fontawesome-brands.otf|${_velkor_awesome}|fonts-font-awesome"
  "materialdesignicons/materialdesignicons-webfont.ttf|/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf|fonts-materialdesignicons-webfont")
set(_velkor_soundfont_source "/usr/share/sounds/sf2/TimGM6mb.sf2")

foreach(row IN LISTS _velkor_font_rows ITEMS "soundfont|${_velkor_soundfont_source}|timgm6mb-soundfont")
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 1 source)
  list(GET fields 2 package)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "The engine's embedded assets need ${source}: install the Debian package ${package}")
  endif()
endforeach()

# Makes <file>.zstdcmp of <source> with the content size and a checksum in the frame; sets <target-var>.
function(_velkor_compressed_asset target_name resource source)
  set(output "${_velkor_asset_dir}/${resource}.zstdcmp")
  get_filename_component(folder "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${VELKOR_ZSTD_PROGRAM}" -19 --check --content-size -q -f "${source}" -o "${output}"
    DEPENDS "${source}"
    COMMENT "Compressing engine/${resource}"
    VERBATIM)
  add_custom_target(${target_name} DEPENDS "${output}")
endfunction()

# Row 0, stored uncompressed.
set(VELKOR_ENGINE_MIN_FONT "${_velkor_asset_dir}/font/min/velkor-min.woff")
add_custom_command(OUTPUT "${VELKOR_ENGINE_MIN_FONT}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_velkor_asset_dir}/font/min"
  COMMAND "${VELKOR_PYFTSUBSET_PROGRAM}" "${_velkor_cjk}" --font-number=0
          "--unicodes=U+0020-007E,U+00A0-00FF,U+03BC,U+03C0,U+20AC,U+2190-2193" --flavor=woff
          "--output-file=${VELKOR_ENGINE_MIN_FONT}"
  DEPENDS "${_velkor_cjk}"
  COMMENT "Cutting the minimal engine font"
  VERBATIM)
add_custom_target(velkor_engine_font_min DEPENDS "${VELKOR_ENGINE_MIN_FONT}")

set(VELKOR_ENGINE_FONT_ROWS)
set(_velkor_all_asset_targets velkor_engine_font_min)
set(index 0)
foreach(row IN LISTS _velkor_font_rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 path)
  list(GET fields 1 source)
  _velkor_compressed_asset(velkor_engine_font_${index} "font/${path}" "${source}")
  list(APPEND VELKOR_ENGINE_FONT_ROWS "${path}")
  set("_velkor_font_target_${path}" velkor_engine_font_${index})
  list(APPEND _velkor_all_asset_targets velkor_engine_font_${index})
  math(EXPR index "${index} + 1")
endforeach()
_velkor_compressed_asset(velkor_engine_soundfont "soundfont/GMGSx.sf2" "${_velkor_soundfont_source}")
list(APPEND _velkor_all_asset_targets velkor_engine_soundfont)
add_custom_target(velkor_engine_assets)
add_dependencies(velkor_engine_assets ${_velkor_all_asset_targets})

function(velkor_engine_asset_files out)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "SOUNDFONT" "" "FONTS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velkor_engine_asset_files: unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_FONTS STREQUAL "ALL")
    set(ARG_FONTS ${VELKOR_ENGINE_FONT_ROWS})
  endif()
  set(files)
  set(targets)
  foreach(path IN LISTS ARG_FONTS)
    if(path STREQUAL "min/velkor-min.woff")
      continue()
    endif()
    if(NOT DEFINED "_velkor_font_target_${path}")
      message(FATAL_ERROR "velkor_engine_asset_files: no engine font row `${path}`")
    endif()
    list(APPEND files "engine/font/${path}.zstdcmp" "${_velkor_asset_dir}/font/${path}.zstdcmp")
    list(APPEND targets ${_velkor_font_target_${path}})
  endforeach()
  if(ARG_SOUNDFONT)
    list(APPEND files "engine/soundfont/GMGSx.sf2.zstdcmp" "${_velkor_asset_dir}/soundfont/GMGSx.sf2.zstdcmp")
    list(APPEND targets velkor_engine_soundfont)
  endif()
  set(${out} "${files}" PARENT_SCOPE)
  set(${out}_TARGETS "${targets}" PARENT_SCOPE)
endfunction()
