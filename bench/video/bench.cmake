# The video reader (bench/video/run.sh runs it) against OpenCV's capture reading and converting the same clip in the
# same run. The clip is made by Debian's ffmpeg at build time.
set(_velkor_bench_clip "${CMAKE_BINARY_DIR}/benchclips/testsrc2_720p30.mp4")
add_custom_command(OUTPUT "${_velkor_bench_clip}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/benchclips"
  COMMAND ffmpeg -v error -nostdin -y -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=10" -pix_fmt yuv420p
    -c:v libx264 -preset veryfast -g 60 "${_velkor_bench_clip}"
  COMMENT "Making the video benchmark's clip"
  VERBATIM)
add_custom_target(video_bench_clip DEPENDS "${_velkor_bench_clip}")
add_executable(video_read "${CMAKE_CURRENT_LIST_DIR}/video_read.cpp")
add_dependencies(video_read video_bench_clip)
target_link_libraries(video_read PRIVATE velkor benchmark::benchmark "${VELKOR_OPENCV_VIDEOIO}"
  "${VELKOR_OPENCV_IMGPROC}" "${VELKOR_OPENCV_CORE}")
target_include_directories(video_read PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_include_directories(video_read SYSTEM PRIVATE "${VELKOR_OPENCV_INCLUDE}")
target_compile_definitions(video_read PRIVATE "VELKOR_BENCH_CLIP=\"${_velkor_bench_clip}\"")
velkor_target_defaults(video_read)
set_property(TARGET video_read PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(video_read)
