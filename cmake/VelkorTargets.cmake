# Test, example and benchmark targets, found by folder so that adding a file needs no CMake edit.
#
# tests/engine/<area>/**.cpp -> executable test_<area>, CTest label <area>
# tests/app/**.cpp           -> executable test_app, CTest label app
# An optional <folder>/tests.cmake is included afterwards with TEST_TARGET and TEST_AREA set, for
# extra libraries, embedded resources or plain CTest tests. Programs it adds (child programs, second test
# executables) list their sources explicitly; those sources are taken out of test_<area>.
#
# examples/<name>/**.cpp     -> executable example-<name>
# bench/<name>.cpp           -> executable <name>

include(VelkorCore)
include(VelkorBuildSpeed)

# Per-executable hooks (embedded resources, renderer choice) are appended here by later modules.
function(velkor_executable_hooks target)
  velkor_apply_default_renderer(${target})
endfunction()

function(velkor_add_test_area dir area)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(TEST_AREA ${area})
  if(NOT sources)
    # A folder of plain CTest tests only (no GoogleTest sources).
    set(TEST_TARGET "")
    if(EXISTS "${dir}/tests.cmake")
      include("${dir}/tests.cmake")
    endif()
    return()
  endif()
  set(target test_${area})
  add_executable(${target} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/DummyAudioDriver.cpp")
  target_link_libraries(${target} PRIVATE velkor GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    "VELKOR_TESTDATA_DIR=\"${VELKOR_TESTDATA_DIR}\""
    "VELKOR_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\""
    "VELKOR_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
  velkor_target_defaults(${target})
  set_property(TARGET ${target} PROPERTY VELKOR_DEFAULT_RENDERER Headless)
  set(TEST_TARGET ${target})
  # tests.cmake may add CTest properties of its tests here (property name, value, ...).
  set(TEST_PROPERTIES)
  if(EXISTS "${dir}/tests.cmake")
    get_directory_property(targets_before BUILDSYSTEM_TARGETS)
    include("${dir}/tests.cmake")
    get_directory_property(targets_after BUILDSYSTEM_TARGETS)
    list(REMOVE_ITEM targets_after ${targets_before})
    get_target_property(own_sources ${target} SOURCES)
    foreach(program IN LISTS targets_after)
      get_target_property(program_sources ${program} SOURCES)
      if(program_sources)
        list(REMOVE_ITEM own_sources ${program_sources})
      endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${own_sources})
  endif()
  velkor_executable_hooks(${target})
  # The area's GoogleTest programs get its precompiled headers and unity batches; child programs stay plain.
  set(gtest_programs ${target})
  foreach(program IN LISTS targets_after)
    get_target_property(type ${program} TYPE)
    get_target_property(libraries ${program} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND libraries MATCHES "GTest::")
      list(APPEND gtest_programs ${program})
    endif()
  endforeach()
  # The area's GoogleTest programs, one a line: their tests are known only once they are built, so a script that
  # builds one area at a time (scripts/sanitize.sh) reads here what to build.
  list(JOIN gtest_programs "\n" programs_text)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/test-programs/${area}.txt" CONTENT "${programs_text}\n")
  foreach(program IN LISTS gtest_programs)
    velkor_test_build_speed(${program} ${area})
    # Deferred: the generated sources of the renderer choice and the embedded table are added at the end.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL velkor_test_build_speed_generated [[${program}]])")
  endforeach()
  # Listing the tests runs the program's static set-up: on a loaded machine or under the sanitizers that takes
  # longer than the default 5 s, and a listing that times out fails every test of the area.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES LABELS ${area} ENVIRONMENT "VELKOR_NONINTERACTIVE=1" ${TEST_PROPERTIES})
endfunction()

function(velkor_add_all_tests)
  file(GLOB areas LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/tests/engine/*")
  foreach(dir IN LISTS areas)
    if(IS_DIRECTORY "${dir}")
      get_filename_component(area "${dir}" NAME)
      velkor_add_test_area("${dir}" ${area})
    endif()
  endforeach()
  velkor_add_test_area("${CMAKE_SOURCE_DIR}/tests/app" app)
endfunction()

function(velkor_add_all_examples)
  file(GLOB names LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/examples/*")
  foreach(dir IN LISTS names)
    if(IS_DIRECTORY "${dir}")
      get_filename_component(name "${dir}" NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
      if(sources)
        add_executable(example-${name} ${sources})
        target_link_libraries(example-${name} PRIVATE velkor)
        velkor_target_defaults(example-${name})
        if(EXISTS "${dir}/example.cmake")
          set(EXAMPLE_TARGET example-${name})
          include("${dir}/example.cmake")
        endif()
        velkor_executable_hooks(example-${name})
      endif()
    endif()
  endforeach()
endfunction()

function(velkor_add_all_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
  foreach(src IN LISTS sources)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(${name} "${src}")
    target_link_libraries(${name} PRIVATE velkor benchmark::benchmark)
    velkor_target_defaults(${name})
    set_property(TARGET ${name} PROPERTY VELKOR_DEFAULT_RENDERER Headless)
    velkor_executable_hooks(${name})
  endforeach()
  # Benchmarks made of several programs bring their own targets.
  file(GLOB suites CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*/bench.cmake")
  foreach(suite IN LISTS suites)
    include("${suite}")
  endforeach()
endfunction()
