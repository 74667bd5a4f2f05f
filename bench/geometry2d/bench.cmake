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
