# libFuzzer targets, found by file: fuzz/<name>.cpp -> fuzz-<name> (configure with -DVELKOR_BUILD_FUZZ=ON and
# -DCMAKE_CXX_COMPILER=clang++-14; fuzz/run.sh does both, fuzz/build_fuzz.sh builds them all). Each target file
# names, in a line "// replay-area: <area>", the test area whose executable replays the target's saved inputs
# (tests/data/fuzz/<name>/) and seeds (fuzz/corpus/<name>/) in an ordinary build; CTest never runs a fuzzer. A target
# that needs more than the engine names the libraries in a line "// fuzz-links: <library>..." (the simulator's
# settings: hovrix_core), never single sources, so that it links what the program links.
#
# The ordinary build links every target once more, as fuzz_link-<name>, into a program whose main stands in for
# libFuzzer's (fuzz/support/FuzzLinkMain.cpp), with the same sources and libraries: a target that no longer links in
# the fuzz build fails the ordinary build too. The replay tests cannot catch that, as their executables link far more
# (test_app links the whole simulator).

file(GLOB _velkor_fuzz_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*.cpp")

#   _velkor_fuzz_program(<target> <source> [<more sources>...]): a fuzz target's program, as it links in both builds.
function(_velkor_fuzz_program target src)
  add_executable(${target} "${src}" "${CMAKE_SOURCE_DIR}/fuzz/support/FuzzerCheck.cpp" ${ARGN})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/support")
  target_compile_definitions(${target} PRIVATE
    "VELKOR_UBSAN_SUPPRESSIONS=\"${CMAKE_SOURCE_DIR}/scripts/ubsan-suppressions.txt\""
    "VELKOR_ASAN_SUPPRESSIONS=\"${CMAKE_SOURCE_DIR}/scripts/asan-suppressions.txt\"")
  file(STRINGS "${src}" links_line REGEX "^// fuzz-links:( [A-Za-z0-9_]+)+$" LIMIT_COUNT 1)
  string(REGEX REPLACE "^// fuzz-links: " "" links "${links_line}")
  separate_arguments(links)
  foreach(library IN LISTS links)
    if(NOT TARGET ${library})
      message(FATAL_ERROR "${src} links ${library}, which is no library of this build")
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE velkor ${links})
  velkor_target_defaults(${target})
  set_property(TARGET ${target} PROPERTY VELKOR_DEFAULT_RENDERER Headless)
  velkor_executable_hooks(${target})
  # The script targets include angelscript.h, which needs the library's namespace define.
  get_filename_component(name "${src}" NAME_WE)
  if(name MATCHES "^script_(builder|run)$")
    velkor_script_program(${target})
  endif()
endfunction()

if(VELKOR_BUILD_FUZZ)
  # Every engine source is instrumented like the targets themselves: which files a target reaches is not known here,
  # and a file left plain is a file the fuzzer cannot steer into.
  foreach(src IN LISTS _velkor_fuzz_sources)
    get_filename_component(name "${src}" NAME_WE)
    _velkor_fuzz_program(fuzz-${name} "${src}")
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    # The embedded-file table is a plain assembler file: clang's driver would name each define and include folder
    # of the engine's that its assembler does not read.
    target_compile_options(fuzz-${name} PRIVATE $<$<COMPILE_LANGUAGE:ASM>:-Wno-unused-command-line-argument>)
  endforeach()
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

# The link check. Sanitizer builds leave it out: each of their programs is ten times the size, and the plain build
# checks the same link lines.
if(VELKOR_BUILD_TESTS AND NOT (VELKOR_BUILD_FUZZ OR VELKOR_SANITIZE OR VELKOR_TSAN))
  foreach(src IN LISTS _velkor_fuzz_sources)
    get_filename_component(name "${src}" NAME_WE)
    _velkor_fuzz_program(fuzz_link-${name} "${src}" "${CMAKE_SOURCE_DIR}/fuzz/support/FuzzLinkMain.cpp")
    # Without their debug sections: 15 MB a program instead of 115, the link being all they are for.
    target_link_options(fuzz_link-${name} PRIVATE -Wl,--strip-debug)
  endforeach()
endif()
