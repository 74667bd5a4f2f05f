# The script host's tests: GoogleTest (test_script), the script runner over every file of scripts/ (one CTest test
# each), deep-nesting scripts made at configure time, and a check that the add-on library is never linked.
velkor_script_program(${TEST_TARGET})
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_SCRIPT_TEST_DIR=\"${CMAKE_CURRENT_LIST_DIR}\"")

add_executable(script_runner "${CMAKE_CURRENT_LIST_DIR}/runner/ScriptRunner.cpp")
target_link_libraries(script_runner PRIVATE velkor)
velkor_target_defaults(script_runner)
velkor_script_program(script_runner)
velkor_set_renderer(script_runner Headless)
velkor_engine_entry(script_runner)
add_dependencies(${TEST_TARGET} script_runner)

# The same runner on the OpenGL renderer, for scripts that need a real window: each runs under an X server of its
# own.
add_executable(script_runner_gl "${CMAKE_CURRENT_LIST_DIR}/runner/ScriptRunner.cpp")
target_link_libraries(script_runner_gl PRIVATE velkor)
velkor_target_defaults(script_runner_gl)
velkor_script_program(script_runner_gl)
velkor_set_renderer(script_runner_gl OpenGL)
velkor_engine_entry(script_runner_gl)
add_dependencies(${TEST_TARGET} script_runner_gl)
file(GLOB _velkor_script_window_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/window/*.as")
foreach(file IN LISTS _velkor_script_window_files)
  get_filename_component(name "${file}" NAME_WE)
  add_test(NAME script.window.${name}
    COMMAND "${CMAKE_SOURCE_DIR}/examples/run-in-xvfb.sh" $<TARGET_FILE:script_runner_gl> "${file}")
  set_tests_properties(script.window.${name} PROPERTIES LABELS script TIMEOUT 120 FIXTURES_REQUIRED engine_asset_cache
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=x11")
endforeach()

function(_velkor_script_runner_test name file)
  add_test(NAME script.scripts.${name} COMMAND script_runner "${file}")
  # The runners embed no fonts and no SoundFont: emoji, icons and General MIDI notes come from the user's cache.
  set_tests_properties(script.scripts.${name} PROPERTIES LABELS script TIMEOUT 120 FIXTURES_REQUIRED engine_asset_cache
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endfunction()

# The video scripts open the image tests' clips ("videoclips/..." from the runners' folder).
add_dependencies(${TEST_TARGET} image_video_clips)

file(GLOB_RECURSE _velkor_script_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/scripts/*.as")
foreach(file IN LISTS _velkor_script_files)
  file(RELATIVE_PATH name "${CMAKE_CURRENT_LIST_DIR}/scripts" "${file}")
  string(REGEX REPLACE "\\.as$" "" name "${name}")
  string(REPLACE "/" "." name "${name}")
  _velkor_script_runner_test(${name} "${file}")
endforeach()

# A relative path is one from where the runner was started (the engine itself starts in the program's folder), and a
# missing file says so.
add_test(NAME script.runner.relative_path COMMAND script_runner "math/math.as")
add_test(NAME script.runner.missing_file COMMAND script_runner "math/no_such_script.as")
set_tests_properties(script.runner.relative_path script.runner.missing_file PROPERTIES LABELS script TIMEOUT 120
  WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/scripts" ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
set_tests_properties(script.runner.relative_path PROPERTIES PASS_REGULAR_EXPRESSION "[1-9][0-9]* passed, 0 failed")
set_tests_properties(script.runner.missing_file PROPERTIES
  PASS_REGULAR_EXPRESSION "FAIL [^\n]*no_such_script\\.as: no such file")

# The script's UTC offset in named zones, without daylight saving.
foreach(zone IN ITEMS "America/New_York=-300" "Asia/Kolkata=330" "UTC=0")
  string(REPLACE "=" ";" zone "${zone}")
  list(GET zone 0 tz)
  list(GET zone 1 offset)
  string(REPLACE "/" "_" name "${tz}")
  add_test(NAME script.utc_offset.${name}
    COMMAND ${TEST_TARGET} --gtest_filter=ScriptTimeTest.UTCOffsetOfTheEnvironmentsZone)
  set_tests_properties(script.utc_offset.${name} PROPERTIES LABELS script
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy;TZ=${tz};VELKOR_EXPECTED_UTC_OFFSET=${offset}")
endforeach()

# Nesting past what the compiler's recursion survives is refused quickly; 200 levels still build.
set(_velkor_deep "${CMAKE_CURRENT_BINARY_DIR}/script-deep")
file(MAKE_DIRECTORY "${_velkor_deep}")
string(REPEAT "(" 100000 _open)
string(REPEAT ")" 100000 _close)
file(WRITE "${_velkor_deep}/parentheses.as"
  "// expect: Script nesting is too deep\n// build-within-ms: 1000\nint f() { return ${_open}1${_close}; }\n")
string(REPEAT "{" 100000 _open)
string(REPEAT "}" 100000 _close)
file(WRITE "${_velkor_deep}/braces.as"
  "// expect: Script nesting is too deep\n// build-within-ms: 1000\nvoid f() ${_open}${_close}\n")
string(REPEAT "if(true) " 100000 _chain)
file(WRITE "${_velkor_deep}/ifs.as"
  "// expect: Script nesting is too deep\n// build-within-ms: 1000\nvoid f() { ${_chain}f(); }\n")
string(REPEAT "true ? 1 : " 2000 _chain)
file(WRITE "${_velkor_deep}/conditionals.as"
  "// expect: Script nesting is too deep\n// build-within-ms: 1000\nint f() { return ${_chain}0; }\n")
string(REPEAT "(" 200 _open)
string(REPEAT ")" 200 _close)
file(WRITE "${_velkor_deep}/parentheses_200.as"
  "void test_200_parentheses_build() { Test::AssertEq(${_open}7${_close}, 7); }\n")
foreach(name IN ITEMS parentheses braces ifs conditionals parentheses_200)
  _velkor_script_runner_test(deep.${name} "${_velkor_deep}/${name}.as")
endforeach()

# The sheet generator on a small sheet of its own: each generated row's #line names its sheet line, and a wrong row's
# compile error names the sheet file and row (one generated file compiled, without building anything).
add_test(NAME script.sheet_generator
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/generator/test_generate.py" -v)
set_tests_properties(script.sheet_generator PROPERTIES LABELS script TIMEOUT 120
  ENVIRONMENT "VELKOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELKOR_CXX=${CMAKE_CXX_COMPILER};VELKOR_ANGELSCRIPT_INCLUDE=${VELKOR_ANGELSCRIPT_INCLUDE}")

# Only the script library itself is linked; the add-on library defines CScriptArray and CScriptGrid too.
add_test(NAME script.links_no_addon_library
  COMMAND sh -c "ldd \"$1\" > \"$2\" && grep -q 'libangelscript\\.so' \"$2\" && ! grep -q 'libangelscript-addon' \"$2\""
    sh $<TARGET_FILE:${TEST_TARGET}> "${CMAKE_CURRENT_BINARY_DIR}/test_script.ldd")
set_tests_properties(script.links_no_addon_library PROPERTIES LABELS script)

# Embedded scripts under the test's own resource folder "/scripttest/".
velkor_embed_resources(${TEST_TARGET} ROOTS "${CMAKE_CURRENT_LIST_DIR}/resources")

# The file scripts run in a folder of files made at test time, with the cache folder below it; the runner embeds a
# small resource folder of their own ("/scriptfiles/").
set(_velkor_script_files_data "${CMAKE_CURRENT_BINARY_DIR}/script-files")
file(MAKE_DIRECTORY "${_velkor_script_files_data}")
add_test(NAME script.files.make_files
  COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/scripts/files/make_files.sh" "${_velkor_script_files_data}")
set_tests_properties(script.files.make_files PROPERTIES LABELS script FIXTURES_SETUP script_files)
file(GLOB _velkor_script_file_scripts CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/scripts/files/*.as")
foreach(file IN LISTS _velkor_script_file_scripts)
  get_filename_component(name "${file}" NAME_WE)
  set_tests_properties(script.scripts.files.${name} PROPERTIES FIXTURES_REQUIRED script_files
    WORKING_DIRECTORY "${_velkor_script_files_data}")
  set_property(TEST script.scripts.files.${name} APPEND PROPERTY ENVIRONMENT
    "XDG_CACHE_HOME=${_velkor_script_files_data}/cache")
endforeach()
velkor_embed_resources(script_runner ROOTS "${CMAKE_CURRENT_LIST_DIR}/scripts/files/resources")

# The XInput bindings against SDL's virtual game controllers.
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/JoystickTestSupport.cpp")

# Child programs with the real window under the test's X server: the shapes' mouse tests (clicks through XTest)
# and keys, clicks and the wheel from xdotool.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
function(_velkor_script_window_child name define)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE velkor velkor_test_xvfb)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/engine" "${CMAKE_SOURCE_DIR}/tests/support")
  velkor_target_defaults(${name})
  velkor_script_program(${name})
  velkor_set_renderer(${name} OpenGL)
  velkor_engine_entry(${name})
  add_dependencies(${TEST_TARGET} ${name})
  target_compile_definitions(${TEST_TARGET} PRIVATE "${define}=\"$<TARGET_FILE:${name}>\"")
endfunction()
_velkor_script_window_child(script_mouse_child VELKOR_SCRIPT_MOUSE_CHILD
  "${CMAKE_CURRENT_LIST_DIR}/children/ScriptMouseChild.cpp" "${CMAKE_SOURCE_DIR}/tests/engine/input/children/XPointer.cpp")
_velkor_script_window_child(script_input_child VELKOR_SCRIPT_INPUT_CHILD
  "${CMAKE_CURRENT_LIST_DIR}/children/ScriptInputChild.cpp")
_velkor_script_window_child(script_camera_child VELKOR_SCRIPT_CAMERA_CHILD
  "${CMAKE_CURRENT_LIST_DIR}/children/ScriptCameraChild.cpp")

# The image scripts run in a folder of images made at test time by ImageMagick, which also reads back what they
# save.
set(_velkor_script_image_data "${CMAKE_CURRENT_BINARY_DIR}/script-images")
file(MAKE_DIRECTORY "${_velkor_script_image_data}")
add_test(NAME script.image.make_files
  COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/scripts/image/make_files.sh" "${_velkor_script_image_data}")
set_tests_properties(script.image.make_files PROPERTIES LABELS script FIXTURES_SETUP script_image_files)
set_tests_properties(script.scripts.image.image PROPERTIES FIXTURES_REQUIRED script_image_files
  FIXTURES_SETUP script_image_saved WORKING_DIRECTORY "${_velkor_script_image_data}")
add_test(NAME script.image.saved_png_reads_back
  COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/scripts/image/check_saved.sh" "${_velkor_script_image_data}")
set_tests_properties(script.image.saved_png_reads_back PROPERTIES LABELS script FIXTURES_REQUIRED script_image_saved)
set_tests_properties(script.scripts.image.shapes PROPERTIES FIXTURES_REQUIRED script_image_files
  FIXTURES_SETUP script_image_disc WORKING_DIRECTORY "${_velkor_script_image_data}")
add_test(NAME script.image.saved_disc_reads_back
  COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/scripts/image/check_disc.sh" "${_velkor_script_image_data}")
set_tests_properties(script.image.saved_disc_reads_back PROPERTIES LABELS script FIXTURES_REQUIRED script_image_disc)

# A small image the texture scripts load on the OpenGL runner ("/scriptgraphics/icon.png", 48 x 32).
# The engine's own resources are embedded here too, as they are for a runner that embeds nothing of its own.
velkor_embed_resources(script_runner_gl ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} "SCRIPTGRAPHICS/ICON.PNG" "${CMAKE_SOURCE_DIR}/tests/data/window/icon.png")
add_dependencies(script_runner_gl velkor_box_shadow_images)

# The time-limit child: one script's main() run again and again under a short limit, headless.
add_executable(script_limit_child "${CMAKE_CURRENT_LIST_DIR}/children/ScriptLimitChild.cpp")
target_link_libraries(script_limit_child PRIVATE velkor)
target_include_directories(script_limit_child PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
velkor_target_defaults(script_limit_child)
velkor_script_program(script_limit_child)
velkor_set_renderer(script_limit_child Headless)
velkor_engine_entry(script_limit_child)
add_dependencies(${TEST_TARGET} script_limit_child)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_SCRIPT_LIMIT_CHILD=\"$<TARGET_FILE:script_limit_child>\"")

# The constant-operand child: each script built by the library alone and by the engine's builder, each in a process
# of its own, headless.
add_executable(script_constants_child "${CMAKE_CURRENT_LIST_DIR}/children/ScriptConstantsChild.cpp")
target_link_libraries(script_constants_child PRIVATE velkor)
target_include_directories(script_constants_child PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
velkor_target_defaults(script_constants_child)
velkor_script_program(script_constants_child)
velkor_set_renderer(script_constants_child Headless)
velkor_engine_entry(script_constants_child)
add_dependencies(${TEST_TARGET} script_constants_child)
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_SCRIPT_CONSTANTS_CHILD=\"$<TARGET_FILE:script_constants_child>\"")
