# The application's tests link the same library as the program and embed its generated sound effects.
target_link_libraries(${TEST_TARGET} PRIVATE hovrix_app)
# The UI fonts and the guide labels' "UIFontM" are M PLUS 1 Light and Regular.
velkor_engine_asset_files(_app_font_rows FONTS mplus/mplus-1p-regular.ttf mplus/mplus-1p-light.ttf)
velkor_embed_resources(${TEST_TARGET} FILES ${HOVRIX_ASSET_FILES} ${_app_font_rows})
add_dependencies(${TEST_TARGET} hovrix_assets ${_app_font_rows_TARGETS})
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
# A busy disk for the close: each sync below a chosen folder waits first.
add_library(hovrix_test_slow_sync MODULE "${CMAKE_CURRENT_LIST_DIR}/scenes/slow_sync/slow_sync.c")
target_link_libraries(hovrix_test_slow_sync PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(hovrix_test_slow_sync PROPERTIES PREFIX "" C_STANDARD 11)
add_dependencies(${TEST_TARGET} hovrix_test_slow_sync)
target_compile_definitions(${TEST_TARGET} PRIVATE "HOVRIX_TEST_SLOW_SYNC=\"$<TARGET_FILE:hovrix_test_slow_sync>\"")

# The sound-effect manager in a program that lacks one of the files: every sound but the title is embedded.
set(_hovrix_missing_sound_files ${HOVRIX_ASSET_FILES})
list(FIND _hovrix_missing_sound_files Hovrix/sound/se/system_title.wav _hovrix_title_index)
list(REMOVE_AT _hovrix_missing_sound_files ${_hovrix_title_index})
list(REMOVE_AT _hovrix_missing_sound_files ${_hovrix_title_index})
add_executable(test_app_missing_sound "${CMAKE_CURRENT_LIST_DIR}/core/missing/MissingSoundTest.cpp")
target_link_libraries(test_app_missing_sound PRIVATE hovrix_app GTest::gtest_main)
target_include_directories(test_app_missing_sound PRIVATE "${CMAKE_SOURCE_DIR}/tests")
velkor_target_defaults(test_app_missing_sound)
set_property(TARGET test_app_missing_sound PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_embed_resources(test_app_missing_sound FILES ${_hovrix_missing_sound_files})
add_dependencies(test_app_missing_sound hovrix_assets)
add_dependencies(${TEST_TARGET} test_app_missing_sound)
velkor_executable_hooks(test_app_missing_sound)
gtest_discover_tests(test_app_missing_sound
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120
  PROPERTIES LABELS app ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")

# Virtual gamepads for the control-input tests.
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/JoystickTestSupport.cpp")

# The flight model against an independent replay of the same script.
add_executable(hovrix_flight_trace "${CMAKE_CURRENT_LIST_DIR}/sim/trace/flight_trace.cpp")
target_link_libraries(hovrix_flight_trace PRIVATE hovrix_app)
velkor_target_defaults(hovrix_flight_trace)
velkor_set_renderer(hovrix_flight_trace Headless)
velkor_engine_entry(hovrix_flight_trace)
target_compile_definitions(hovrix_flight_trace PRIVATE
  "FLIGHT_SCRIPT=\"${CMAKE_CURRENT_LIST_DIR}/sim/data/flight30s.txt\"")
add_dependencies(${TEST_TARGET} hovrix_flight_trace)
add_test(NAME app.flight_reference
  COMMAND "${HOVRIX_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sim/flight_reference.py"
    $<TARGET_FILE:hovrix_flight_trace> "${CMAKE_CURRENT_LIST_DIR}/sim/data/flight30s.txt")
set_tests_properties(app.flight_reference PROPERTIES
  LABELS app
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")

# The generated drone sprites: extent, nose colour, mirror pairs, perspective, rotor frames, repeatable output.
add_test(NAME app.drone_images_check
  COMMAND "${HOVRIX_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sim/check_drone.py" "${HOVRIX_DRONE_GENERATOR}"
    "${HOVRIX_DRONE_DIR}")
set_tests_properties(app.drone_images_check PROPERTIES LABELS app)

# The field and the shadow textures in pixels, on the OpenGL back end under Xvfb.
include("${CMAKE_SOURCE_DIR}/tests/support/gl4/GL4Harness.cmake")
velkor_add_gl4_test_executable(test_app_gl "${CMAKE_CURRENT_LIST_DIR}/sim/gl/FieldPixelTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/sim/gl/ShadowPixelTest.cpp" "${CMAKE_CURRENT_LIST_DIR}/sim/gl/DroneSheetPixelTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/scenes/gl/GuidePixelTest.cpp" "${CMAKE_CURRENT_LIST_DIR}/scenes/gl/PreloadPixelTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ui/gl/UIPixelTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/ui/gl/MenuPixelTest.cpp"
  EMBED ${HOVRIX_ASSET_FILES} ${_app_font_rows})
target_link_libraries(test_app_gl PRIVATE hovrix_app)
add_dependencies(test_app_gl hovrix_assets ${_app_font_rows_TARGETS})
add_dependencies(${TEST_TARGET} test_app_gl)
add_test(NAME app.gl_field COMMAND test_app_gl "--gtest_filter=GLField.*:GLShadow.*:GLDroneSheet.*:GLGuide.*:GLPreload.*")
set_tests_properties(app.gl_field PROPERTIES LABELS "app;gl" ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
# The flight display's panels, an open settings page and the tool tip over the field.
add_test(NAME app.gl_ui COMMAND test_app_gl "--gtest_filter=GLUI.*:GLMenu.*")
set_tests_properties(app.gl_ui PROPERTIES LABELS "app;gl" ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")

# The whole program as a new user meets it: its own X server, keys, clicks, a preloaded virtual game controller, the
# settings file and the mix the disk audio driver writes.
find_package(PNG REQUIRED)
add_library(hovrix_test_pad MODULE "${CMAKE_CURRENT_LIST_DIR}/e2e/pad/pad.c")
target_link_libraries(hovrix_test_pad PRIVATE SDL2::SDL2 Threads::Threads ${CMAKE_DL_LIBS})
set_target_properties(hovrix_test_pad PROPERTIES PREFIX "" C_STANDARD 11)
add_executable(test_app_e2e "${CMAKE_CURRENT_LIST_DIR}/e2e/HovrixEndToEndTest.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/e2e/Pixels.cpp" "${CMAKE_CURRENT_LIST_DIR}/e2e/SoundAnalysis.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/e2e/SoundAnalysisTest.cpp")
target_link_libraries(test_app_e2e PRIVATE velkor_test_xvfb PNG::PNG fmt::fmt GTest::gtest_main)
target_include_directories(test_app_e2e PRIVATE "${CMAKE_SOURCE_DIR}/tests")
velkor_target_defaults(test_app_e2e)
target_compile_definitions(test_app_e2e PRIVATE
  "HOVRIX_PROGRAM=\"$<TARGET_FILE:hovrix>\""
  "HOVRIX_TEST_PAD=\"$<TARGET_FILE:hovrix_test_pad>\""
  "HOVRIX_SOUND_DIR=\"${HOVRIX_SOUND_DIR}\""
  "E2E_KEEP_DIR=\"${CMAKE_BINARY_DIR}/e2e-failures\"")
add_dependencies(test_app_e2e hovrix hovrix_test_pad hovrix_assets)
add_dependencies(${TEST_TARGET} test_app_e2e)
add_test(NAME app.e2e COMMAND test_app_e2e --gtest_filter=HovrixEndToEnd.*)
# Alone: its sound and frame checks follow the program's pace, which other tests beside it would disturb.
set_tests_properties(app.e2e PROPERTIES LABELS "app;e2e" TIMEOUT 900 RUN_SERIAL TRUE ENVIRONMENT "VELKOR_NONINTERACTIVE=1")
# The sound checks of the end-to-end run on made-up mixes: quick, and beside the other tests.
add_test(NAME app.e2e_sound_checks COMMAND test_app_e2e --gtest_filter=CountdownCheck.*)
set_tests_properties(app.e2e_sound_checks PROPERTIES LABELS app ENVIRONMENT "VELKOR_NONINTERACTIVE=1")
