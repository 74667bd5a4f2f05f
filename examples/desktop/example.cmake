# A window of its own on the OpenGL back end; the print overlay lists the drops.
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources" FILES ${VELKOR_BOX_SHADOW_FILES})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
# Run without a notification server: the toast takes the "not available" path.
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "Pen tablet: not available"
  "No toast: notifications are not available" "Ended after 5 frames.")
if(TEST examples.desktop)
  # Never the user's bus: no server there, as in CI.
  set_property(TEST examples.desktop APPEND PROPERTY ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/velkor-bus")
endif()
