# The window tests run engine programs as child processes under a private X server (the Xvfb harness).
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)

# One engine program with the real window (OpenGL) and one headless; the same scenarios, chosen at run time.
foreach(kind IN ITEMS OpenGL Headless)
  string(TOLOWER ${kind} suffix)
  set(child window_child_${suffix})
  add_executable(${child} "${CMAKE_CURRENT_LIST_DIR}/children/WindowChild.cpp")
  target_link_libraries(${child} PRIVATE velkor velkor_test_xvfb)
  velkor_target_defaults(${child})
  velkor_set_renderer(${child} ${kind})
  velkor_engine_entry(${child})
  add_dependencies(${TEST_TARGET} ${child})
  string(TOUPPER ${suffix} upper)
  target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_WINDOW_CHILD_${upper}=\"$<TARGET_FILE:${child}>\"")
endforeach()

# The window icon: one engine program embedding a good icon, one an undecodable file and one nothing.
set(_icon_variants good "${CMAKE_SOURCE_DIR}/tests/data/window/icon.png"
  broken "${CMAKE_SOURCE_DIR}/tests/data/window/broken_icon.png" none "")
while(_icon_variants)
  list(POP_FRONT _icon_variants variant file)
  set(child window_icon_child_${variant})
  add_executable(${child} "${CMAKE_CURRENT_LIST_DIR}/children/IconChild.cpp")
  target_link_libraries(${child} PRIVATE velkor velkor_test_xvfb)
  velkor_target_defaults(${child})
  velkor_set_renderer(${child} OpenGL)
  if(file)
    # A table that is not empty must hold what the engine starts with: its shaders and box-shadow images.
    velkor_embed_resources(${child} ROOTS "${CMAKE_SOURCE_DIR}/resources"
      FILES ${VELKOR_BOX_SHADOW_FILES} engine/window/icon.png "${file}")
    add_dependencies(${child} velkor_box_shadow_images)
  endif()
  velkor_engine_entry(${child})
  add_dependencies(${TEST_TARGET} ${child})
  string(TOUPPER ${variant} upper)
  target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_ICON_CHILD_${upper}=\"$<TARGET_FILE:${child}>\"")
endwhile()

# The clipboard, with xclip as the other program on it.
add_executable(clipboard_child "${CMAKE_CURRENT_LIST_DIR}/children/ClipboardChild.cpp")
target_link_libraries(clipboard_child PRIVATE velkor velkor_test_xvfb)
velkor_target_defaults(clipboard_child)
velkor_set_renderer(clipboard_child OpenGL)
velkor_engine_entry(clipboard_child)
add_dependencies(${TEST_TARGET} clipboard_child)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_CLIPBOARD_CHILD=\"$<TARGET_FILE:clipboard_child>\"")

# Drops and toasts: one engine program with the real window; the tests add an X drag source and a private session
# bus with dunst as the notification server.
include("${CMAKE_SOURCE_DIR}/tests/support/dbus/DbusHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_dbus)
add_executable(desktop_child "${CMAKE_CURRENT_LIST_DIR}/children/DesktopChild.cpp")
target_link_libraries(desktop_child PRIVATE velkor velkor_test_xvfb)
target_compile_definitions(desktop_child PRIVATE "VELKOR_ICON_FILE=\"${CMAKE_SOURCE_DIR}/tests/data/window/icon.png\"")
velkor_target_defaults(desktop_child)
velkor_set_renderer(desktop_child OpenGL)
velkor_engine_entry(desktop_child)
add_dependencies(${TEST_TARGET} desktop_child)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_DESKTOP_CHILD=\"$<TARGET_FILE:desktop_child>\""
  "VELKOR_WINDOW_TEST_DATA=\"${CMAKE_CURRENT_LIST_DIR}/data\"")
