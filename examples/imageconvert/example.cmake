# Runs without a window: the codecs are engine components, the renderer is not needed.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")

# Its inputs, made at build time: a BMP written by a small script, and cjpeg's JPEG of it.
set(_imageconvert_dir "${CMAKE_BINARY_DIR}/examples/imageconvert")
add_custom_command(OUTPUT "${_imageconvert_dir}/sample.bmp" "${_imageconvert_dir}/sample.jpg"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_imageconvert_dir}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_sample.py" "${_imageconvert_dir}/sample.bmp"
  COMMAND sh -c "cjpeg -quality 85 sample.bmp > sample.jpg"
  WORKING_DIRECTORY "${_imageconvert_dir}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_sample.py"
  COMMENT "Making the image conversion example's inputs"
  VERBATIM)
add_custom_target(example_imageconvert_inputs DEPENDS "${_imageconvert_dir}/sample.bmp" "${_imageconvert_dir}/sample.jpg")
add_dependencies(${EXAMPLE_TARGET} example_imageconvert_inputs)

velkor_example_test(${EXAMPLE_TARGET} ARGS sample.bmp sample.jpg COPY "${_imageconvert_dir}/sample.bmp"
  EXPECT "Read sample.bmp: 64 x 48 by the BMP decoder" FILES sample.jpg)
velkor_example_test(${EXAMPLE_TARGET} NAME imageconvert_jpeg_to_png ARGS sample.jpg sample.png
  COPY "${_imageconvert_dir}/sample.jpg" EXPECT "Read sample.jpg: 64 x 48 by the JPEG decoder" FILES sample.png)
