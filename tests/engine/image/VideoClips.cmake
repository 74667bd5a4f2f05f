# Video clips made at build time by Debian's ffmpeg (tests/engine/image/video/make_clips.sh), never committed.
#   velkor_video_clips(<target> <folder> tests|example|seeds)
# adds the custom target that writes the clips of that kind into the folder; the outputs are listed so that the
# clips are remade when the script changes or a clip is missing.
function(velkor_video_clips target folder kind)
  set(_script "${CMAKE_SOURCE_DIR}/tests/engine/image/video/make_clips.sh")
  if(kind STREQUAL "tests")
    set(_files index32.avi index32_gop.mp4 testsrc32.avi index32_pipe.mkv index32_half.avi odd63x47.avi
      "ビデオ 1.avi" grows.ts shrinks.ts leaps.ts rotated90.mp4
      ref/rotated90.bgr ref/testsrc32_0.bgr ref/testsrc32_32.bgr ref/testsrc32_77.bgr ref/odd63x47.bgr)
  elseif(kind STREQUAL "example")
    set(_files testsrc.avi)
  elseif(kind STREQUAL "seeds")
    set(_files ffv1.avi mjpeg.avi h264.mp4 ffv1.mkv vp8.webm)
  else()
    message(FATAL_ERROR "velkor_video_clips: unknown kind ${kind}")
  endif()
  list(TRANSFORM _files PREPEND "${folder}/")
  add_custom_command(OUTPUT ${_files}
    COMMAND /bin/sh "${_script}" "${folder}" ${kind}
    DEPENDS "${_script}"
    COMMENT "Making the video clips (${kind})"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${_files})
endfunction()
