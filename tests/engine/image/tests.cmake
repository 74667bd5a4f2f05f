# The palettes against the CSS colour keywords, through Debian's python3-webcolors.
add_executable(palette_dump "${CMAKE_SOURCE_DIR}/tests/support/PaletteDump.cpp")
target_link_libraries(palette_dump PRIVATE velkor)
velkor_target_defaults(palette_dump)
add_test(NAME image.palette_matches_css3
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_palette.py" $<TARGET_FILE:palette_dump>)
set_tests_properties(image.palette_matches_css3 PROPERTIES LABELS image ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")

# PNG cases the public suite lacks (16-bit grey samples, damaged files, size bounds), written at build time by a
# standard-library Python script; the suite itself is read from the shared test data.
set(_image_png_cases "${CMAKE_CURRENT_BINARY_DIR}/pngcases")
add_custom_command(OUTPUT "${_image_png_cases}/manifest.tsv"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/png/make_cases.py" "${_image_png_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/png/make_cases.py"
  COMMENT "Making the PNG test cases"
  VERBATIM)
add_custom_target(image_png_cases DEPENDS "${_image_png_cases}/manifest.tsv")
add_dependencies(${TEST_TARGET} image_png_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_PNG_CASES_DIR=\"${_image_png_cases}\""
  "VELKOR_BOX_SHADOW_DIR=\"${CMAKE_BINARY_DIR}/generated/engine/texture/box-shadow\"")
# Embedded PNGs decode as disk files do: the box-shadow images ride along in this test's own table.
velkor_embed_resources(${TEST_TARGET} FILES ${VELKOR_BOX_SHADOW_FILES})
add_dependencies(${TEST_TARGET} velkor_box_shadow_images)

# OpenCV's drawing routines are the pixel-exact reference of the coverage sets, and its filters that of the image
# operations (the libraries are found with the engine's).
target_include_directories(${TEST_TARGET} SYSTEM PRIVATE "${VELKOR_OPENCV_INCLUDE}")
target_link_libraries(${TEST_TARGET} PRIVATE "${VELKOR_OPENCV_IMGPROC}" "${VELKOR_OPENCV_CORE}")

# The input test doubles.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# The codecs for outside scripts: Python cross-checks against Pillow, netpbm, ImageMagick, libjpeg-turbo's tools
# and the WebP, GIF, TIFF and SVG libraries' own tools, and the memory caps under a data-size limit.
add_executable(image_probe "${CMAKE_SOURCE_DIR}/tests/support/ImageProbe.cpp")
target_link_libraries(image_probe PRIVATE velkor)
velkor_target_defaults(image_probe)
set_property(TARGET image_probe PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(image_probe)
foreach(_image_check IN ITEMS bmp tga ppm jpeg webp gif tiff svg)
  add_test(NAME image.cross_check_${_image_check}
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/codecs/cross_check.py" ${_image_check}
      $<TARGET_FILE:image_probe>)
  set_tests_properties(image.cross_check_${_image_check} PROPERTIES LABELS image
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endforeach()
# Sanitizers reserve far more address space than the limit allows; there the fuzz targets' malloc limit holds.
if(VELKOR_SANITIZE OR VELKOR_TSAN)
  set(_image_build sanitized)
else()
  set(_image_build plain)
endif()
add_test(NAME image.memory_caps
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/codecs/memory_caps.py" $<TARGET_FILE:image_probe> ${_image_build})
set_tests_properties(image.memory_caps PROPERTIES LABELS image ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy"
  SKIP_RETURN_CODE 77)

# Image processing: one operation at a time through a probe program, against numpy's arithmetic and Pillow's
# transposes, crops and borders.
add_executable(image_ops_probe "${CMAKE_SOURCE_DIR}/tests/support/ImageOpsProbe.cpp")
target_link_libraries(image_ops_probe PRIVATE velkor)
velkor_target_defaults(image_ops_probe)
set_property(TARGET image_ops_probe PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(image_ops_probe)
foreach(_image_ops_check IN ITEMS pixel_ops geometry)
  add_test(NAME image.check_${_image_ops_check}
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_${_image_ops_check}.py" $<TARGET_FILE:image_ops_probe>)
  set_tests_properties(image.check_${_image_ops_check} PROPERTIES LABELS image
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endforeach()

# Codec cases written at build time by a standard-library Python script: BMP, TGA and Netpbm files with their
# pixels, and damaged files of every codec with their lines.
set(_image_codec_cases "${CMAKE_CURRENT_BINARY_DIR}/codeccases")
add_custom_command(OUTPUT "${_image_codec_cases}/manifest.tsv"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/codecs/make_cases.py" "${_image_codec_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/codecs/make_cases.py"
  COMMENT "Making the codec test cases"
  VERBATIM)
add_custom_target(image_codec_cases DEPENDS "${_image_codec_cases}/manifest.tsv")
add_dependencies(${TEST_TARGET} image_codec_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_CODEC_CASES_DIR=\"${_image_codec_cases}\"")

# Video clips and their reference frames, made by ffmpeg at build time; the OpenCV headers for the capture seam.
include("${CMAKE_CURRENT_LIST_DIR}/VideoClips.cmake")
velkor_video_clips(image_video_clips "${CMAKE_BINARY_DIR}/videoclips" tests)
add_dependencies(${TEST_TARGET} image_video_clips)
# The video reader's fuzz seeds, replayed by this executable.
velkor_video_clips(image_video_seeds "${CMAKE_BINARY_DIR}/fuzz-seeds/video_reader" seeds)
add_dependencies(${TEST_TARGET} image_video_seeds)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_VIDEO_CLIPS_DIR=\"${CMAKE_BINARY_DIR}/videoclips\"")
target_link_libraries(${TEST_TARGET} PRIVATE "${VELKOR_OPENCV_VIDEOIO}")
