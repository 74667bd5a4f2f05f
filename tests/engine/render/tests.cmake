# The render tests read the generated box-shadow images back from their own embedded table.
velkor_embed_resources(${TEST_TARGET} FILES ${VELKOR_BOX_SHADOW_FILES})
add_dependencies(${TEST_TARGET} velkor_box_shadow_images)
target_link_libraries(${TEST_TARGET} PRIVATE PNG::PNG)
# The fake vertex batch and other test doubles.
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")

# A whole headless program: 100 frames of drawing with no display and no device.
add_executable(render_headless_frames "${CMAKE_CURRENT_LIST_DIR}/helpers/headless_frames_main.cpp")
target_link_libraries(render_headless_frames PRIVATE velkor)
velkor_target_defaults(render_headless_frames)
velkor_set_renderer(render_headless_frames Headless)
velkor_engine_entry(render_headless_frames)
velkor_embed_resources(render_headless_frames FILES ${VELKOR_BOX_SHADOW_FILES})
add_dependencies(render_headless_frames velkor_box_shadow_images)
add_dependencies(${TEST_TARGET} render_headless_frames)
add_test(NAME render.headless_frames
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:render_headless_frames>
    -P "${CMAKE_CURRENT_LIST_DIR}/helpers/CheckHeadlessFrames.cmake")
set_tests_properties(render.headless_frames PROPERTIES LABELS render ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
# The command-stream serializer of the golden scenes (shared with the OpenGL tests).
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/CommandStreamDump.cpp")
