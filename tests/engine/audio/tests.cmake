# The zstd extraction reads an embedded resource too: DejaVu Sans compressed at build time.
set(_audio_test_dir "${CMAKE_BINARY_DIR}/tests/audio")
set(_audio_zstd_source "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
add_custom_command(OUTPUT "${_audio_test_dir}/dejavu.ttf.zst"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_audio_test_dir}"
  COMMAND "${VELKOR_ZSTD_PROGRAM}" -3 --check -q -f "${_audio_zstd_source}" -o "${_audio_test_dir}/dejavu.ttf.zst"
  DEPENDS "${_audio_zstd_source}"
  COMMENT "Compressing a file to embed"
  VERBATIM)
velkor_embed_resources(${TEST_TARGET} FILES audiotest/dejavu.ttf.zst "${_audio_test_dir}/dejavu.ttf.zst")
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_AUDIO_ZSTD_SOURCE=\"${_audio_zstd_source}\"")
