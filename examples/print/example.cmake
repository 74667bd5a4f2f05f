# A window of its own on the OpenGL back end.
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources" FILES ${VELKOR_BOX_SHADOW_FILES})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW EXPECT "5 frames drawn with the print overlay")
