# The 2D geometry benchmarks (bench/geometry2d/run.sh runs them), each against a reference measured in the same run.
# geometry2d_polygon: construction, triangulation and the duplicate check, against GEOS's C library (libgeos-dev).
find_library(VELKOR_GEOS_C geos_c)
find_path(VELKOR_GEOS_C_INCLUDE geos_c.h)
if(VELKOR_GEOS_C AND VELKOR_GEOS_C_INCLUDE)
  add_executable(geometry2d_polygon "${CMAKE_CURRENT_LIST_DIR}/Polygon.cpp")
  target_link_libraries(geometry2d_polygon PRIVATE velkor benchmark::benchmark "${VELKOR_GEOS_C}")
  target_include_directories(geometry2d_polygon PRIVATE "${CMAKE_SOURCE_DIR}/bench")
  target_include_directories(geometry2d_polygon SYSTEM PRIVATE "${VELKOR_GEOS_C_INCLUDE}")
  velkor_target_defaults(geometry2d_polygon)
  velkor_set_renderer(geometry2d_polygon Headless)
else()
  message(STATUS "GEOS's C library not found (Debian libgeos-dev): geometry2d_polygon is left out")
endif()

# geometry2d_buffers: the buffers against the bare Boost.Geometry call with the same
# strategies; GEOS's C API (Debian libgeos-dev) is timed on the same input for the record.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELKOR_GEOS IMPORTED_TARGET geos)
add_executable(geometry2d_buffers "${CMAKE_CURRENT_LIST_DIR}/geometry2d_buffers.cpp")
target_link_libraries(geometry2d_buffers PRIVATE velkor benchmark::benchmark)
target_include_directories(geometry2d_buffers PRIVATE "${CMAKE_SOURCE_DIR}/bench" "${CMAKE_SOURCE_DIR}/src")
if(VELKOR_GEOS_FOUND)
  target_link_libraries(geometry2d_buffers PRIVATE PkgConfig::VELKOR_GEOS)
  target_compile_definitions(geometry2d_buffers PRIVATE VELKOR_BENCH_GEOS=1)
else()
  message(STATUS "GEOS not found (Debian libgeos-dev): geometry2d_buffers runs without it")
endif()
velkor_target_defaults(geometry2d_buffers)
set_property(TARGET geometry2d_buffers PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(geometry2d_buffers)

# geometry2d_shape_pairs: the shape-pair tests against Boost.Geometry on the same shapes polygonised.
add_executable(geometry2d_shape_pairs "${CMAKE_CURRENT_LIST_DIR}/geometry2d_shape_pairs.cpp")
target_link_libraries(geometry2d_shape_pairs PRIVATE velkor benchmark::benchmark)
target_include_directories(geometry2d_shape_pairs PRIVATE "${CMAKE_SOURCE_DIR}/bench" "${CMAKE_SOURCE_DIR}/src")
velkor_target_defaults(geometry2d_shape_pairs)
set_property(TARGET geometry2d_shape_pairs PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(geometry2d_shape_pairs)
