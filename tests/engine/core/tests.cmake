# A library that exists only beside test_core, for the library-loading tests.
add_library(velkor_test_library SHARED "${CMAKE_CURRENT_LIST_DIR}/helpers/test_library.c")
set_target_properties(velkor_test_library PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:${TEST_TARGET}>")
add_dependencies(${TEST_TARGET} velkor_test_library)

# One whose start-up code changes the loading thread's floating-point control state.
add_library(velkor_test_float_state_library SHARED "${CMAKE_CURRENT_LIST_DIR}/helpers/float_state_library.c")
set_target_properties(velkor_test_float_state_library PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:${TEST_TARGET}>")
add_dependencies(${TEST_TARGET} velkor_test_float_state_library)

# A program with a global handle: it must report error 200 before main and exit with 1.
add_executable(core_global_handle "${CMAKE_CURRENT_LIST_DIR}/helpers/global_handle_main.cpp")
target_link_libraries(core_global_handle PRIVATE velkor)
target_include_directories(core_global_handle PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
velkor_target_defaults(core_global_handle)
velkor_set_renderer(core_global_handle Headless)
add_test(NAME core.global_handle_before_main
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:core_global_handle>
    -P "${CMAKE_CURRENT_LIST_DIR}/helpers/CheckGlobalHandle.cmake")
set_tests_properties(core.global_handle_before_main PROPERTIES LABELS core ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")

# The hello example run as a user would, with a window of its own.
if(VELKOR_BUILD_EXAMPLES)
  add_test(NAME core.example_hello
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:example-hello>
      -DRUNNER=${CMAKE_SOURCE_DIR}/examples/run-in-xvfb.sh -P "${CMAKE_CURRENT_LIST_DIR}/helpers/CheckHello.cmake")
  set_tests_properties(core.example_hello PROPERTIES LABELS core ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endif()

# A small resource folder of the core tests' own, for the named-asset registration tests.
velkor_embed_resources(${TEST_TARGET} ROOTS "${CMAKE_CURRENT_LIST_DIR}/resources")

# The licence page in a process whose environment (cache folder, PATH, display) the test chooses.
add_executable(core_license_probe "${CMAKE_CURRENT_LIST_DIR}/helpers/license_probe_main.cpp")
target_link_libraries(core_license_probe PRIVATE velkor)
velkor_target_defaults(core_license_probe)
velkor_set_renderer(core_license_probe Headless)
add_dependencies(${TEST_TARGET} core_license_probe)
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_LICENSE_PROBE=\"$<TARGET_FILE:core_license_probe>\"")

# The page's texts read back by an HTML parser give the notices again, and every library an executable of the
# build needs has a notice.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME core.license_page_round_trip
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/licenses/check_page.py"
      --probe $<TARGET_FILE:core_license_probe> --work "${CMAKE_CURRENT_BINARY_DIR}/license_page_round_trip")
  set_tests_properties(core.license_page_round_trip PROPERTIES LABELS core)
  add_test(NAME core.license_notices_current
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/licenses/generate.py" emit --check)
  set_tests_properties(core.license_notices_current PROPERTIES LABELS core)
  find_program(VELKOR_DPKG dpkg)
  find_program(VELKOR_READELF readelf)
  if(VELKOR_DPKG AND VELKOR_READELF)
    add_test(NAME core.license_notices_cover_linked_libraries
      COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/licenses/check_needed.py" "${CMAKE_BINARY_DIR}")
    set_tests_properties(core.license_notices_cover_linked_libraries PROPERTIES LABELS core)
  endif()
endif()

# F1 pressed through XTest on a real window under this executable's private X server.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
add_executable(core_license_f1 "${CMAKE_CURRENT_LIST_DIR}/helpers/license_f1_main.cpp")
target_link_libraries(core_license_f1 PRIVATE velkor velkor_test_xvfb)
velkor_target_defaults(core_license_f1)
velkor_set_renderer(core_license_f1 OpenGL)
velkor_engine_entry(core_license_f1)
add_dependencies(${TEST_TARGET} core_license_f1)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_LICENSE_F1=\"$<TARGET_FILE:core_license_f1>\"")

# The render test doubles, for named textures that really load.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# The in-window message box of full screen, looked at and clicked from outside under the private X server.
add_executable(core_message_box "${CMAKE_CURRENT_LIST_DIR}/helpers/message_box_main.cpp")
target_link_libraries(core_message_box PRIVATE velkor velkor_test_xvfb)
velkor_target_defaults(core_message_box)
velkor_set_renderer(core_message_box OpenGL)
velkor_engine_entry(core_message_box)
add_dependencies(${TEST_TARGET} core_message_box)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_MESSAGE_BOX=\"$<TARGET_FILE:core_message_box>\"")

# The lazily opened libraries, each case in a fresh process of a program of their own; the video case reads a clip
# of the image tests (FFmpeg is their video library).
add_executable(lazy_libraries_child "${CMAKE_CURRENT_LIST_DIR}/helpers/lazy_libraries_main.cpp")
target_link_libraries(lazy_libraries_child PRIVATE velkor velkor_test_xvfb)
target_include_directories(lazy_libraries_child PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_definitions(lazy_libraries_child PRIVATE "VELKOR_VIDEO_CLIPS_DIR=\"${CMAKE_BINARY_DIR}/videoclips\"")
velkor_target_defaults(lazy_libraries_child)
velkor_set_renderer(lazy_libraries_child Headless)
add_dependencies(${TEST_TARGET} lazy_libraries_child image_video_clips)
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_LAZY_LIBRARIES_CHILD=\"$<TARGET_FILE:lazy_libraries_child>\"")

# IEEE arithmetic on both engine threads after the start and after each library the engine opens later: an engine
# program with sound on the headless renderer, and the same on OpenGL (Mesa) under the test's X server.
foreach(renderer IN ITEMS Headless OpenGL)
  set(child core_float_state_child_${renderer})
  add_executable(${child} "${CMAKE_CURRENT_LIST_DIR}/helpers/float_state_main.cpp")
  target_link_libraries(${child} PRIVATE velkor velkor_test_xvfb)
  target_include_directories(${child} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support")
  velkor_target_defaults(${child})
  velkor_set_renderer(${child} ${renderer})
  velkor_engine_entry(${child})
  add_dependencies(${TEST_TARGET} ${child})
  string(TOUPPER ${renderer} upper)
  target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_FLOAT_STATE_CHILD_${upper}=\"$<TARGET_FILE:${child}>\"")
endforeach()

# The ways out of an engine program (std::exit, quick_exit, a return from Main, the report of a handle made while
# no engine exists), with the real window under the test's X server and headless.
foreach(renderer IN ITEMS Headless OpenGL)
  set(child core_exit_child_${renderer})
  add_executable(${child} "${CMAKE_CURRENT_LIST_DIR}/helpers/exit_main.cpp")
  target_link_libraries(${child} PRIVATE velkor velkor_test_xvfb)
  target_include_directories(${child} PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
  velkor_target_defaults(${child})
  velkor_set_renderer(${child} ${renderer})
  velkor_engine_entry(${child})
  add_dependencies(${TEST_TARGET} ${child})
  string(TOUPPER ${renderer} upper)
  target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_EXIT_CHILD_${upper}=\"$<TARGET_FILE:${child}>\"")
endforeach()
