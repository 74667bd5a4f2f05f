# The fs tests carry their own small resource folder, plus a 1 MiB file made at build time through FILES.
set(_fs_random "${CMAKE_CURRENT_BINARY_DIR}/fstest_random.bin")
add_custom_command(OUTPUT "${_fs_random}"
  COMMAND dd if=/dev/urandom "of=${_fs_random}" bs=65536 count=16 iflag=fullblock status=none
  COMMENT "Making a random file to embed"
  VERBATIM)
velkor_embed_resources(${TEST_TARGET}
  ROOTS "${CMAKE_CURRENT_LIST_DIR}/resources"
  FILES fstest/random.bin "${_fs_random}")
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_FS_RANDOM_FILE=\"${_fs_random}\""
  "VELKOR_FS_RESOURCES_DIR=\"${CMAKE_CURRENT_LIST_DIR}/resources\"")

# A second executable with a table of its own must not see the first one's files.
add_executable(test_fs_other_table "${CMAKE_CURRENT_LIST_DIR}/other_table/OtherTable.cpp")
target_link_libraries(test_fs_other_table PRIVATE velkor GTest::gtest_main)
velkor_target_defaults(test_fs_other_table)
velkor_embed_resources(test_fs_other_table ROOTS "${CMAKE_CURRENT_LIST_DIR}/other_table/resources")
gtest_discover_tests(test_fs_other_table
  DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS ${TEST_AREA} ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")

# Configure-time refusals of the embedding function, each in a throw-away project.
add_test(NAME fs.embed_configure_errors
  COMMAND "${CMAKE_COMMAND}" -DVELKOR_EMBED_MODULE=${CMAKE_SOURCE_DIR}/cmake/VelkorEmbed.cmake
          -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/embed_configure_errors
          -P "${CMAKE_CURRENT_LIST_DIR}/EmbedConfigureErrors.cmake")
set_tests_properties(fs.embed_configure_errors PROPERTIES LABELS ${TEST_AREA})

# The render and input test doubles, for the texture dialog.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# A file dialog opened by an engine program with a real window under this executable's private X server.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
add_executable(fs_dialog_xvfb "${CMAKE_CURRENT_LIST_DIR}/helpers/dialog_xvfb_main.cpp")
target_link_libraries(fs_dialog_xvfb PRIVATE velkor velkor_test_xvfb)
velkor_target_defaults(fs_dialog_xvfb)
velkor_set_renderer(fs_dialog_xvfb OpenGL)
velkor_engine_entry(fs_dialog_xvfb)
add_dependencies(${TEST_TARGET} fs_dialog_xvfb)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_FS_DIALOG_XVFB=\"$<TARGET_FILE:fs_dialog_xvfb>\"")
