# The simple-GUI tests: their own executable, because they embed the GUI font's face (Noto Sans CJK) and the two
# icon faces that the other font tests expect to be missing.
velkor_engine_asset_files(_font_gui_rows FONTS noto-cjk/NotoSansCJK-Regular.ttc fontawesome/fontawesome-solid.otf
  materialdesignicons/materialdesignicons-webfont.ttf)
file(GLOB _font_gui_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*Test.cpp")
add_executable(test_font_gui ${_font_gui_sources} "${CMAKE_SOURCE_DIR}/tests/support/DummyAudioDriver.cpp")
target_link_libraries(test_font_gui PRIVATE velkor GTest::gmock GTest::gtest_main)
target_include_directories(test_font_gui PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support")
velkor_target_defaults(test_font_gui)
velkor_set_renderer(test_font_gui Headless)
velkor_embed_resources(test_font_gui FILES ${_font_gui_rows})
add_dependencies(test_font_gui ${_font_gui_rows_TARGETS})
gtest_discover_tests(test_font_gui
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120
  TEST_PREFIX "font.gui."
  WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
  PROPERTIES LABELS "${TEST_AREA}" ENVIRONMENT
    "VELKOR_NONINTERACTIVE=1;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/font/cache-gui")

# Pixel tests of the widgets on the in-process OpenGL engine.
include("${CMAKE_SOURCE_DIR}/tests/support/gl4/GL4Harness.cmake")
velkor_add_gl4_test_executable(test_font_gui_gl "${CMAKE_CURRENT_LIST_DIR}/gl/GUIPixelTest.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/render/PixelScenes.cpp" EMBED ${_font_gui_rows})
add_dependencies(test_font_gui_gl ${_font_gui_rows_TARGETS})
target_include_directories(test_font_gui_gl PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/tests/support")
add_test(NAME font.GLWidgets COMMAND test_font_gui_gl "--gtest_filter=GLWidgets.*")
set_tests_properties(font.GLWidgets PROPERTIES LABELS "${TEST_AREA};gl"
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/tests/font/cache-gui-gl")

# The end-to-end child: the real window, event translator and clipboard under the test's X server, the widgets
# drawn headless, or on OpenGL where a scenario reads the window's pixels back.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
add_executable(font_gui_child "${CMAKE_CURRENT_LIST_DIR}/children/GuiChild.cpp"
  "${CMAKE_SOURCE_DIR}/tests/engine/input/children/XPointer.cpp")
target_link_libraries(font_gui_child PRIVATE velkor velkor_test_xvfb)
target_include_directories(font_gui_child PRIVATE "${CMAKE_SOURCE_DIR}/tests/engine" "${CMAKE_SOURCE_DIR}/tests/support")
velkor_target_defaults(font_gui_child)
velkor_set_renderer(font_gui_child OpenGL)
velkor_engine_entry(font_gui_child)
velkor_embed_resources(font_gui_child ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_font_gui_rows})
add_dependencies(font_gui_child velkor_box_shadow_images ${_font_gui_rows_TARGETS})
target_link_libraries(test_font_gui PRIVATE velkor_test_xvfb)
add_dependencies(test_font_gui font_gui_child)
target_compile_definitions(test_font_gui PRIVATE "VELKOR_GUI_CHILD=\"$<TARGET_FILE:font_gui_child>\"")
