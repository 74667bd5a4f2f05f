# A window of its own on the OpenGL back end, on the engine's process entry; the test plays a clip ffmpeg makes at
# build time.
velkor_engine_entry(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/tests/engine/image/VideoClips.cmake")
velkor_video_clips(example_video_clip "${CMAKE_BINARY_DIR}/examples/video" example)
add_dependencies(${EXAMPLE_TARGET} example_video_clip)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW ARGS "${CMAKE_BINARY_DIR}/examples/video/testsrc.avi"
  EXPECT "60 frames, 0.033 s each, 2.00 s")
