# The recording 2D renderer and other test doubles.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# Reference cases written at build time by a script through Debian's python3-shapely / python3-numpy (GEOS's and
# numpy's answers); the test reads the file named by the definition. Further arguments are modules the script imports.
function(geometry2d_reference_cases target script file definition comment)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${file}")
  add_custom_command(OUTPUT "${output}"
    COMMAND /usr/bin/python3 "${script}" "${output}"
    DEPENDS "${script}" ${ARGN}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${output}")
  add_dependencies(${TEST_TARGET} ${target})
  target_compile_definitions(${TEST_TARGET} PRIVATE "${definition}=\"${output}\"")
endfunction()

# Buffer and simplification cases with GEOS's answers.
geometry2d_reference_cases(geometry2d_buffer_cases "${CMAKE_CURRENT_LIST_DIR}/make_buffer_cases.py"
  geometry2d_buffer_cases.txt VELKOR_BUFFER_CASES_FILE "Making the buffer cases")
# Polygon cases with GEOS's answers.
geometry2d_reference_cases(geometry2d_polygon_cases "${CMAKE_CURRENT_LIST_DIR}/polygon/make_cases.py"
  polygon_cases.txt VELKOR_POLYGON_CASES_FILE "Making the polygon cases")
# Random polynomials with numpy's real roots.
geometry2d_reference_cases(geometry2d_root_cases "${CMAKE_CURRENT_LIST_DIR}/make_root_cases.py"
  geometry2d_root_cases.txt VELKOR_ROOT_CASES_FILE "Making the polynomial root cases")
# Polygon pairs with GEOS's contains / intersects answers.
geometry2d_reference_cases(geometry2d_pair_cases "${CMAKE_CURRENT_LIST_DIR}/make_pair_cases.py"
  geometry2d_pair_cases.txt VELKOR_PAIR_CASES_FILE "Making the polygon pair cases")
# Points, rectangles and segments against the other shapes, with GEOS's intersects / contains answers.
geometry2d_reference_cases(geometry2d_member_pair_cases "${CMAKE_CURRENT_LIST_DIR}/make_member_pair_cases.py"
  geometry2d_member_pair_cases.txt VELKOR_MEMBER_PAIR_CASES_FILE "Making the member pair cases"
  "${CMAKE_CURRENT_LIST_DIR}/make_pair_cases.py")

# Refused huge requests, in a program of their own: it replaces the global operator new to watch request sizes.
add_executable(test_geometry2d_allocations "${CMAKE_CURRENT_LIST_DIR}/allocations/HugeRequestsTest.cpp")
target_link_libraries(test_geometry2d_allocations PRIVATE velkor GTest::gtest_main)
velkor_target_defaults(test_geometry2d_allocations)
add_dependencies(${TEST_TARGET} test_geometry2d_allocations)
add_test(NAME geometry2d.huge_requests_allocate_nothing_large COMMAND test_geometry2d_allocations)
set_tests_properties(geometry2d.huge_requests_allocate_nothing_large PROPERTIES LABELS geometry2d
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

# The geometry library as an oracle compiles in an object of its own, outside the batches, so that editing a test
# beside it does not parse the library again.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/support/LibraryOracle.cpp" TARGET_DIRECTORY ${TEST_TARGET}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
