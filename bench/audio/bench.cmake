# The audio benchmarks: programs named audio_*. The decode reference is libsndfile (Debian libsndfile1-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELKOR_SNDFILE IMPORTED_TARGET sndfile)
if(VELKOR_SNDFILE_FOUND)
  add_executable(audio_wave "${CMAKE_CURRENT_LIST_DIR}/audio_wave.cpp")
  target_link_libraries(audio_wave PRIVATE velkor benchmark::benchmark PkgConfig::VELKOR_SNDFILE)
  target_include_directories(audio_wave PRIVATE "${CMAKE_SOURCE_DIR}/bench" "${CMAKE_SOURCE_DIR}/tests")
  velkor_target_defaults(audio_wave)
  set_property(TARGET audio_wave PROPERTY VELKOR_DEFAULT_RENDERER Headless)
  velkor_executable_hooks(audio_wave)
else()
  message(STATUS "libsndfile not found (Debian libsndfile1-dev): audio_wave is left out")
endif()
# The mixer against plain mixing loops over the same voices.
add_executable(audio_mixer "${CMAKE_CURRENT_LIST_DIR}/audio_mixer.cpp" "${CMAKE_CURRENT_LIST_DIR}/sdl_reference.c")
target_link_libraries(audio_mixer PRIVATE velkor)
target_include_directories(audio_mixer PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(audio_mixer)
set_property(TARGET audio_mixer PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(audio_mixer)
# The plain SDL2 references alone, a C program that needs nothing of the engine.
add_executable(audio_sdl_reference "${CMAKE_CURRENT_LIST_DIR}/audio_sdl_reference.c" "${CMAKE_CURRENT_LIST_DIR}/sdl_reference.c")
target_link_libraries(audio_sdl_reference PRIVATE SDL2::SDL2 m)
set_target_properties(audio_sdl_reference PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON)
# Compressed files decoded whole from memory, against the bare library loops.
add_executable(audio_compressed_decode "${CMAKE_CURRENT_LIST_DIR}/audio_compressed_decode.cpp")
target_link_libraries(audio_compressed_decode PRIVATE velkor benchmark::benchmark PkgConfig::FFMPEG PkgConfig::OGGCODECS)
target_include_directories(audio_compressed_decode PRIVATE "${CMAKE_SOURCE_DIR}/bench")
velkor_target_defaults(audio_compressed_decode)
set_property(TARGET audio_compressed_decode PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(audio_compressed_decode)
# Compressed streams in the mixer against WAVE streams, and their underruns on the dummy device.
add_executable(audio_compressed_stream "${CMAKE_CURRENT_LIST_DIR}/audio_compressed_stream.cpp")
target_link_libraries(audio_compressed_stream PRIVATE velkor)
velkor_target_defaults(audio_compressed_stream)
set_property(TARGET audio_compressed_stream PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(audio_compressed_stream)
# SoundFont renders against FluidSynth alone and its command-line tool, on TimGM6mb; the 60 s four-track file is
# written by the MIDI tests' script (python3-mido). Speech synthesis against plain espeak_Synth.
set(_audio_bench_midi "${CMAKE_BINARY_DIR}/bench-audio/bench_60s.mid")
add_custom_command(OUTPUT "${_audio_bench_midi}"
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tests/engine/audio/synth/make_midi.py" "${CMAKE_BINARY_DIR}/bench-audio"
  DEPENDS "${CMAKE_SOURCE_DIR}/tests/engine/audio/synth/make_midi.py"
  COMMENT "Making the SoundFont benchmark's MIDI file"
  VERBATIM)
add_custom_target(audio_bench_midi DEPENDS "${_audio_bench_midi}")
add_executable(audio_soundfont "${CMAKE_CURRENT_LIST_DIR}/audio_soundfont.cpp")
# Its reference, FluidSynth's own MIDI player, is linked: the engine opens the library only on first use.
target_link_libraries(audio_soundfont PRIVATE velkor PkgConfig::FLUIDSYNTH)
velkor_target_defaults(audio_soundfont)
set_property(TARGET audio_soundfont PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(audio_soundfont)
add_dependencies(audio_soundfont audio_bench_midi)
add_executable(audio_speech "${CMAKE_CURRENT_LIST_DIR}/audio_speech.cpp")
target_link_libraries(audio_speech PRIVATE velkor ${CMAKE_DL_LIBS})
velkor_target_defaults(audio_speech)
set_property(TARGET audio_speech PROPERTY VELKOR_DEFAULT_RENDERER Headless)
velkor_executable_hooks(audio_speech)
