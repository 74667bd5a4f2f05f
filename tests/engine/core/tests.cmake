# A library that exists only beside test_core, for the library-loading tests.
add_library(velkor_test_library SHARED "${CMAKE_CURRENT_LIST_DIR}/helpers/test_library.c")
set_target_properties(velkor_test_library PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:${TEST_TARGET}>")
add_dependencies(${TEST_TARGET} velkor_test_library)

# A program with a global handle: it must report error 200 before main and exit with 1.
add_executable(core_global_handle "${CMAKE_CURRENT_LIST_DIR}/helpers/global_handle_main.cc")
target_link_libraries(core_global_handle PRIVATE velkor)
target_include_directories(core_global_handle PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
velkor_target_defaults(core_global_handle)
velkor_set_renderer(core_global_handle Headless)
add_test(NAME core.global_handle_before_main
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:core_global_handle>
    -P "${CMAKE_CURRENT_LIST_DIR}/helpers/CheckGlobalHandle.cmake")
set_tests_properties(core.global_handle_before_main PROPERTIES LABELS core ENVIRONMENT "VELKOR_NONINTERACTIVE=1")

# The hello example run as a user would, with no display.
if(VELKOR_BUILD_EXAMPLES)
  add_test(NAME core.example_hello
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:example-hello>
      -P "${CMAKE_CURRENT_LIST_DIR}/helpers/CheckHello.cmake")
  set_tests_properties(core.example_hello PROPERTIES LABELS core ENVIRONMENT "VELKOR_NONINTERACTIVE=1")
endif()

# A small resource folder of the core tests' own, for the named-asset registration tests.
velkor_embed_resources(${TEST_TARGET} ROOTS "${CMAKE_CURRENT_LIST_DIR}/resources")
