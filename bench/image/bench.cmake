# The image codecs against stb_image (Debian libstb-dev) for BMP, TGA and P6, and against TurboJPEG called
# directly for JPEG. Run: image_codecs --benchmark_repetitions=20
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELKOR_STB IMPORTED_TARGET stb)
if(VELKOR_STB_FOUND)
  add_executable(image_codecs "${CMAKE_CURRENT_LIST_DIR}/image_codecs.cpp")
  target_link_libraries(image_codecs PRIVATE velkor benchmark::benchmark PkgConfig::VELKOR_STB PkgConfig::TURBOJPEG
    ${TIFF_LINK_LIBRARIES})
  target_include_directories(image_codecs PRIVATE "${CMAKE_SOURCE_DIR}/bench")
  target_include_directories(image_codecs SYSTEM PRIVATE ${RSVG_INCLUDE_DIRS} ${CAIRO_INCLUDE_DIRS})
  velkor_target_defaults(image_codecs)
  set_property(TARGET image_codecs PROPERTY VELKOR_DEFAULT_RENDERER Headless)
  velkor_executable_hooks(image_codecs)
else()
  message(STATUS "stb not found (Debian libstb-dev): image_codecs is left out")
endif()

# The image operations against OpenCV on the same pixels. Run: image_ops --benchmark_repetitions=20
add_executable(image_ops "${CMAKE_CURRENT_LIST_DIR}/image_ops.cpp")
target_link_libraries(image_ops PRIVATE velkor benchmark::benchmark)
target_include_directories(image_ops PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_include_directories(image_ops SYSTEM PRIVATE "${VELKOR_OPENCV_INCLUDE}")
velkor_target_defaults(image_ops)
set_property(TARGET image_ops PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(image_ops)

# Shape painting into images against the plain OpenCV drawing calls. Run: image_shape_paint --benchmark_repetitions=5
add_executable(image_shape_paint "${CMAKE_CURRENT_LIST_DIR}/image_shape_paint.cpp")
target_link_libraries(image_shape_paint PRIVATE velkor benchmark::benchmark)
target_include_directories(image_shape_paint PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_include_directories(image_shape_paint SYSTEM PRIVATE "${VELKOR_OPENCV_INCLUDE}")
velkor_target_defaults(image_shape_paint)
set_property(TARGET image_shape_paint PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(image_shape_paint)
