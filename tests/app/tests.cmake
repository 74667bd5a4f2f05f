# The application's tests link the same library as the program and embed its generated sound effects.
target_link_libraries(${TEST_TARGET} PRIVATE hovrix_app)
velkor_embed_resources(${TEST_TARGET} FILES ${HOVRIX_ASSET_FILES})
add_dependencies(${TEST_TARGET} hovrix_assets)
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# The window manager against a real window: an engine program run under the Xvfb harness.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
add_executable(hovrix_window_child "${CMAKE_CURRENT_LIST_DIR}/core/children/WindowManagerChild.cpp")
target_link_libraries(hovrix_window_child PRIVATE hovrix_app velkor_test_xvfb)
velkor_target_defaults(hovrix_window_child)
velkor_set_renderer(hovrix_window_child OpenGL)
velkor_engine_entry(hovrix_window_child)
add_dependencies(${TEST_TARGET} hovrix_window_child)
target_compile_definitions(${TEST_TARGET} PRIVATE "HOVRIX_WINDOW_CHILD=\"$<TARGET_FILE:hovrix_window_child>\"")

# The generated sound effects: format, level, pitch, sweeps, loop seams and repeatable output.
add_test(NAME app.sound_files_check
  COMMAND "${HOVRIX_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/core/check_sounds.py" "${HOVRIX_SOUND_GENERATOR}"
    "${HOVRIX_SOUND_DIR}")
set_tests_properties(app.sound_files_check PROPERTIES LABELS app)


# The generated pictures: sizes, transparency, solidity and lightness at their shown size, what tesseract reads,
# repeatable output; the contact sheet lands in the build tree for a look by eye.
add_test(NAME app.screen_pictures_check
  COMMAND "${HOVRIX_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/scenes/check_screens.py" "${HOVRIX_SCREEN_GENERATOR}"
    "${HOVRIX_SCREEN_DIR}" "${CMAKE_BINARY_DIR}/generated/screens-contact-sheet.png")
set_tests_properties(app.screen_pictures_check PROPERTIES LABELS app)

# The program as a started child under the private X server: its window, icon, logo, keys, close and settings.
add_dependencies(${TEST_TARGET} hovrix)
target_compile_definitions(${TEST_TARGET} PRIVATE "HOVRIX_PROGRAM=\"$<TARGET_FILE:hovrix>\"")
