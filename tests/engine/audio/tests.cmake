# WAVE cases written at build time by a standard-library Python script, with the frames each must give.
set(_audio_wave_cases "${CMAKE_CURRENT_BINARY_DIR}/wavecases")
add_custom_command(OUTPUT "${_audio_wave_cases}/manifest.tsv" "${_audio_wave_cases}/s16_2ch_44100.wav"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/wave/make_cases.py" "${_audio_wave_cases}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/wave/make_cases.py"
  COMMENT "Making the WAVE test cases"
  VERBATIM)
add_custom_target(audio_wave_cases DEPENDS "${_audio_wave_cases}/manifest.tsv")
add_dependencies(${TEST_TARGET} audio_wave_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_WAVE_CASES_DIR=\"${_audio_wave_cases}\"")
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
# Compressed files and their outside decoders' output, made at build time by Debian's encoders and decoders, with
# the compressed-audio fuzz targets' seeds, which this executable replays and fuzz/run.sh reads.
set(_audio_compressed_cases "${CMAKE_CURRENT_BINARY_DIR}/compressedcases")
set(_audio_fuzz_seeds "${CMAKE_BINARY_DIR}/fuzz-seeds")
add_custom_command(OUTPUT "${_audio_compressed_cases}/manifest.tsv" "${_audio_compressed_cases}/ogg_stereo.ogg"
    "${_audio_fuzz_seeds}/ffmpeg_audio/stereo.mp3" "${_audio_fuzz_seeds}/vorbis/stereo.ogg"
    "${_audio_fuzz_seeds}/opus/stereo.opus"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/codec/make_compressed_cases.py" "${_audio_compressed_cases}"
    "${_audio_fuzz_seeds}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/codec/make_compressed_cases.py"
  COMMENT "Making the compressed audio test files"
  VERBATIM)
add_custom_target(audio_compressed_cases DEPENDS "${_audio_compressed_cases}/manifest.tsv")
add_dependencies(${TEST_TARGET} audio_compressed_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_COMPRESSED_CASES_DIR=\"${_audio_compressed_cases}\"")
# The zstd extraction reads an embedded resource too: DejaVu Sans compressed at build time.
set(_audio_test_dir "${CMAKE_BINARY_DIR}/tests/audio")
set(_audio_zstd_source "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
add_custom_command(OUTPUT "${_audio_test_dir}/dejavu.ttf.zst"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_audio_test_dir}"
  COMMAND "${VELKOR_ZSTD_PROGRAM}" -3 --check -q -f "${_audio_zstd_source}" -o "${_audio_test_dir}/dejavu.ttf.zst"
  DEPENDS "${_audio_zstd_source}"
  COMMENT "Compressing a file to embed"
  VERBATIM)
# One table for all: a WAVE case and an Ogg Vorbis file, read as the application reads its sound effects, and the compressed font.
velkor_embed_resources(${TEST_TARGET} FILES
  audiotest/sound/se/x.wav "${_audio_wave_cases}/s16_2ch_44100.wav"
  audiotest/stream.ogg "${_audio_compressed_cases}/ogg_stereo.ogg"
  audiotest/dejavu.ttf.zst "${_audio_test_dir}/dejavu.ttf.zst")
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_AUDIO_ZSTD_SOURCE=\"${_audio_zstd_source}\"")
