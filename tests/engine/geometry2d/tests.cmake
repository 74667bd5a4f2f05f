# The recording 2D renderer and other test doubles.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# Buffer and simplification cases with GEOS's answers, written at build time through Debian's python3-shapely.
set(_geometry2d_buffer_cases "${CMAKE_CURRENT_BINARY_DIR}/geometry2d_buffer_cases.txt")
add_custom_command(OUTPUT "${_geometry2d_buffer_cases}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_buffer_cases.py" "${_geometry2d_buffer_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_buffer_cases.py"
  COMMENT "Making the buffer cases"
  VERBATIM)
add_custom_target(geometry2d_buffer_cases DEPENDS "${_geometry2d_buffer_cases}")
add_dependencies(${TEST_TARGET} geometry2d_buffer_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_BUFFER_CASES_FILE=\"${_geometry2d_buffer_cases}\"")

# Polygon cases with GEOS's answers, written at build time through Debian's python3-shapely.
set(_geometry2d_polygon_cases "${CMAKE_CURRENT_BINARY_DIR}/polygon_cases.txt")
add_custom_command(OUTPUT "${_geometry2d_polygon_cases}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/polygon/make_cases.py" "${_geometry2d_polygon_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/polygon/make_cases.py"
  COMMENT "Making the polygon cases"
  VERBATIM)
add_custom_target(geometry2d_polygon_cases DEPENDS "${_geometry2d_polygon_cases}")
add_dependencies(${TEST_TARGET} geometry2d_polygon_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_POLYGON_CASES_FILE=\"${_geometry2d_polygon_cases}\"")

# Random polynomials with numpy's real roots, written at build time through Debian's python3-numpy.
set(_geometry2d_root_cases "${CMAKE_CURRENT_BINARY_DIR}/geometry2d_root_cases.txt")
add_custom_command(OUTPUT "${_geometry2d_root_cases}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_root_cases.py" "${_geometry2d_root_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_root_cases.py"
  COMMENT "Making the polynomial root cases"
  VERBATIM)
add_custom_target(geometry2d_root_cases DEPENDS "${_geometry2d_root_cases}")
add_dependencies(${TEST_TARGET} geometry2d_root_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_ROOT_CASES_FILE=\"${_geometry2d_root_cases}\"")

# Polygon pairs with GEOS's contains / intersects answers, written at build time through Debian's python3-shapely.
set(_geometry2d_pair_cases "${CMAKE_CURRENT_BINARY_DIR}/geometry2d_pair_cases.txt")
add_custom_command(OUTPUT "${_geometry2d_pair_cases}"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/make_pair_cases.py" "${_geometry2d_pair_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make_pair_cases.py"
  COMMENT "Making the polygon pair cases"
  VERBATIM)
add_custom_target(geometry2d_pair_cases DEPENDS "${_geometry2d_pair_cases}")
add_dependencies(${TEST_TARGET} geometry2d_pair_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_PAIR_CASES_FILE=\"${_geometry2d_pair_cases}\"")
