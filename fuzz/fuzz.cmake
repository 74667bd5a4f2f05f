# libFuzzer targets, found by file: fuzz/<name>.cpp -> fuzz-<name> (configure with -DVELKOR_BUILD_FUZZ=ON and
# -DCMAKE_CXX_COMPILER=clang++-14; fuzz/run.sh does both). Each target file names, in a line
# "// replay-area: <area>", the test area whose executable replays the target's saved inputs
# (tests/data/fuzz/<name>/) and seeds (fuzz/corpus/<name>/) in an ordinary build; CTest never runs a fuzzer.

file(GLOB _velkor_fuzz_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.cpp")

if(VELKOR_BUILD_FUZZ)
  # Every engine source is instrumented like the targets themselves: which files a target reaches is not known here,
  # and a file left plain is a file the fuzzer cannot steer into.
  foreach(src IN LISTS _velkor_fuzz_sources)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(fuzz-${name} "${src}" "${CMAKE_SOURCE_DIR}/fuzz/support/FuzzerCheck.cpp")
    target_include_directories(fuzz-${name} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/support")
    target_compile_definitions(fuzz-${name} PRIVATE
      "VELKOR_UBSAN_SUPPRESSIONS=\"${CMAKE_SOURCE_DIR}/scripts/ubsan-suppressions.txt\""
      "VELKOR_ASAN_SUPPRESSIONS=\"${CMAKE_SOURCE_DIR}/scripts/asan-suppressions.txt\"")
    target_link_libraries(fuzz-${name} PRIVATE velkor)
    velkor_target_defaults(fuzz-${name})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    set_property(TARGET fuzz-${name} PROPERTY VELKOR_DEFAULT_RENDERER Headless)
    velkor_executable_hooks(fuzz-${name})
  endforeach()
  # Hovrix's settings read takes the program's two files of it, not the whole program.
  if(TARGET fuzz-app_config)
    target_sources(fuzz-app_config PRIVATE "${CMAKE_SOURCE_DIR}/src/app/core/AppConfig.cpp"
      "${CMAKE_SOURCE_DIR}/src/app/core/EditableParameter.cpp")
  endif()
  # The video reader's seeds are clips ffmpeg makes at build time, into the corpus folder that fuzz/run.sh grows.
  if(TARGET fuzz-video_reader)
    include("${CMAKE_SOURCE_DIR}/tests/engine/image/VideoClips.cmake")
    velkor_video_clips(fuzz_video_reader_seeds "${CMAKE_BINARY_DIR}/corpus/video_reader" seeds)
    add_dependencies(fuzz-video_reader fuzz_video_reader_seeds)
  endif()
endif()

if(VELKOR_BUILD_TESTS)
  set(_velkor_fuzz_replay_areas "")
  foreach(src IN LISTS _velkor_fuzz_sources)
    file(STRINGS "${src}" area_line REGEX "^// replay-area: [a-z0-9_]+$" LIMIT_COUNT 1)
    if(NOT area_line)
      message(FATAL_ERROR "${src} names no replay area (a line \"// replay-area: <area>\")")
    endif()
    string(REGEX REPLACE "^// replay-area: " "" area "${area_line}")
    if(NOT TARGET test_${area})
      message(FATAL_ERROR "${src}: no test executable test_${area} replays it")
    endif()
    target_sources(test_${area} PRIVATE "${src}")
    if(NOT area IN_LIST _velkor_fuzz_replay_areas)
      list(APPEND _velkor_fuzz_replay_areas ${area})
      target_sources(test_${area} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/support/FuzzReplay.cpp")
      target_include_directories(test_${area} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/support")
      target_compile_definitions(test_${area} PRIVATE VELKOR_FUZZ_REPLAY
        "VELKOR_FUZZ_FINDINGS_DIR=\"${CMAKE_SOURCE_DIR}/tests/data/fuzz\""
        "VELKOR_FUZZ_CORPUS_DIR=\"${CMAKE_SOURCE_DIR}/fuzz/corpus\""
        "VELKOR_FUZZ_BUILT_SEEDS_DIR=\"${CMAKE_BINARY_DIR}/fuzz-seeds\"")
    endif()
  endforeach()
endif()

# The script builder's target includes angelscript.h, which needs the library's namespace define.
if(TARGET fuzz-script_builder)
  velkor_script_program(fuzz-script_builder)
endif()
if(TARGET fuzz-script_run)
  velkor_script_program(fuzz-script_run)
endif()
