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
# SoundFont, MIDI and speech: a tiny SoundFont with its damaged copies (standard library only) and MIDI files written
# with mido, made at build time; both scripts also write the fuzz targets' seeds.
set(_audio_synth_cases "${CMAKE_CURRENT_BINARY_DIR}/synthcases")
add_custom_command(OUTPUT "${_audio_synth_cases}/tiny.sf2" "${_audio_fuzz_seeds}/soundfont/tiny.sf2"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/synth/make_tiny_sf2.py" "${_audio_synth_cases}"
    "${_audio_fuzz_seeds}/soundfont"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/synth/make_tiny_sf2.py"
  COMMENT "Making the tiny SoundFont and its damaged copies"
  VERBATIM)
add_custom_command(OUTPUT "${_audio_synth_cases}/velocity0.mid" "${_audio_fuzz_seeds}/midi/velocity0.mid"
  COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/synth/make_midi.py" "${_audio_synth_cases}"
    "${_audio_fuzz_seeds}/midi"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/synth/make_midi.py"
  COMMENT "Making the MIDI test files"
  VERBATIM)
add_custom_command(OUTPUT "${_audio_synth_cases}/tiny.sf2.zstdcmp"
  COMMAND "${VELKOR_ZSTD_PROGRAM}" -3 --check -q -f "${_audio_synth_cases}/tiny.sf2" -o "${_audio_synth_cases}/tiny.sf2.zstdcmp"
  DEPENDS "${_audio_synth_cases}/tiny.sf2"
  COMMENT "Compressing the tiny SoundFont to embed"
  VERBATIM)
add_custom_target(audio_synth_cases DEPENDS "${_audio_synth_cases}/tiny.sf2" "${_audio_synth_cases}/velocity0.mid"
  "${_audio_synth_cases}/tiny.sf2.zstdcmp")
add_dependencies(${TEST_TARGET} audio_synth_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_SYNTH_CASES_DIR=\"${_audio_synth_cases}\"")
# The start-up programs, each with a cache folder of its own: with the engine SoundFont, with none, and with the tiny
# one as the engine's.
include("${CMAKE_SOURCE_DIR}/tests/support/xvfb/XvfbHarness.cmake")
target_link_libraries(${TEST_TARGET} PRIVATE velkor_test_xvfb)
function(_audio_synth_program name)
  add_executable(${name} "${CMAKE_CURRENT_LIST_DIR}/synth/synth_child_main.cpp")
  target_link_libraries(${name} PRIVATE velkor)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  velkor_target_defaults(${name})
  velkor_set_renderer(${name} Headless)
  add_dependencies(${TEST_TARGET} ${name})
endfunction()
_audio_synth_program(audio_synth_child)
velkor_engine_asset_files(_audio_soundfont SOUNDFONT)
velkor_embed_resources(audio_synth_child FILES ${_audio_soundfont})
add_dependencies(audio_synth_child ${_audio_soundfont_TARGETS})
_audio_synth_program(audio_synth_child_none)
velkor_embed_resources(audio_synth_child_none)
_audio_synth_program(audio_synth_child_tiny)
velkor_embed_resources(audio_synth_child_tiny
  FILES engine/soundfont/GMGSx.sf2.zstdcmp "${_audio_synth_cases}/tiny.sf2.zstdcmp")
add_dependencies(audio_synth_child_tiny audio_synth_cases)
target_compile_definitions(${TEST_TARGET} PRIVATE
  "VELKOR_SYNTH_CHILD=\"$<TARGET_FILE:audio_synth_child>\""
  "VELKOR_SYNTH_CHILD_NONE=\"$<TARGET_FILE:audio_synth_child_none>\""
  "VELKOR_SYNTH_CHILD_TINY=\"$<TARGET_FILE:audio_synth_child_tiny>\"")
# One table for all: a WAVE case and an Ogg Vorbis file, read as the application reads its sound effects, the compressed
# font, and a MIDI file.
velkor_embed_resources(${TEST_TARGET} FILES
  audiotest/sound/se/x.wav "${_audio_wave_cases}/s16_2ch_44100.wav"
  audiotest/stream.ogg "${_audio_compressed_cases}/ogg_stereo.ogg"
  audiotest/dejavu.ttf.zst "${_audio_test_dir}/dejavu.ttf.zst"
  audiotest/song.mid "${_audio_synth_cases}/velocity0.mid")
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_AUDIO_ZSTD_SOURCE=\"${_audio_zstd_source}\"")
# The numpy and outside-tool references of the spectra, filters and pitch shifting.
target_compile_definitions(${TEST_TARGET} PRIVATE "VELKOR_AUDIO_TEST_SOURCE_DIR=\"${CMAKE_CURRENT_LIST_DIR}\"")
# Two starts at once on a busy disk: the shim that makes each sync below the cache folder wait.
include("${CMAKE_SOURCE_DIR}/tests/support/slowsync/SlowSync.cmake")
velkor_use_slow_sync(${TEST_TARGET})
