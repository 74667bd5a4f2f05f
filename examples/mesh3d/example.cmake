# A window of its own on the OpenGL back end, on the engine's process entry; its twin draws the same on the
# Direct3D 11 back end.
velkor_engine_entry(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW)

add_executable(${EXAMPLE_TARGET}-d3d11 ${sources})
target_link_libraries(${EXAMPLE_TARGET}-d3d11 PRIVATE velkor)
velkor_target_defaults(${EXAMPLE_TARGET}-d3d11)
velkor_set_renderer(${EXAMPLE_TARGET}-d3d11 Direct3D11)
velkor_engine_entry(${EXAMPLE_TARGET}-d3d11)
velkor_executable_hooks(${EXAMPLE_TARGET}-d3d11)
velkor_example_test(${EXAMPLE_TARGET}-d3d11 WINDOW)
