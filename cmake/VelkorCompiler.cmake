# Compiler set-up shared by every target.

# ccache speeds up rebuilds; the base dir keeps hits across build folders of the same checkout. The precompiled
# headers are made in the same build, so they are always newer than the compiles that use them: ccache hashes
# their content and ignores their defines, time macros and file stamps. Depend mode (hits only through the
# compiler's own list of headers, each hashed whole): the preprocessed mode it replaces matched a header that
# differs from the cached one in a comment alone, and GCC refuses such a precompiled header's `#pragma once`
# (it compares whole files), so that every object built on it failed with redefinitions.
find_program(VELKOR_CCACHE ccache)
if(VELKOR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" ${VELKOR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

set(VELKOR_WARNINGS -Wall -Wextra)

# The default build is the one users run and the tests link: the engine and the simulator at -O3 (the mixer's inner
# loops run a third slower at -O2), the tests' own code at the build type's -O2, which keeps the build's time.
option(VELKOR_ENGINE_O3 "Compile the engine and the simulator at -O3 in RelWithDebInfo" ON)
function(velkor_user_optimisation target)
  if(VELKOR_ENGINE_O3 AND NOT (VELKOR_SANITIZE OR VELKOR_TSAN OR VELKOR_BUILD_FUZZ))
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O3>)
  endif()
endfunction()

# Debug information stays in a .dwo file beside each object: the debugger reads the same, but the linker no longer
# copies the engine's into each of the hundred programs that link it (in a fresh two-core build linking took a
# tenth of the time, and each test program was 100-150 MB). Sanitizer, fuzz and benchmark builds keep it in the
# programs, for their symbolizers and valgrind.
option(VELKOR_SPLIT_DWARF "Keep debug information in .dwo files beside the objects" ON)
if(VELKOR_SPLIT_DWARF AND (CMAKE_CXX_COMPILER_ID STREQUAL "GNU") AND
   NOT (VELKOR_SANITIZE OR VELKOR_TSAN OR VELKOR_BUILD_FUZZ OR VELKOR_BUILD_BENCH))
  add_compile_options(-gsplit-dwarf)
endif()

# A fuzz build instruments every target for libFuzzer's coverage and runs it under ASan and UBSan. UBSan's checks
# stay recoverable only so that its suppressions (third-party headers) apply; the targets' default options halt on
# any other report, so that the fuzzer keeps the input.
if(VELKOR_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELKOR_BUILD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  set(VELKOR_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fsanitize-recover=undefined
    -fno-omit-frame-pointer)
endif()

# Sanitizer builds keep the system's libraries loaded until exit, so that reports at exit still name them.
if(VELKOR_SANITIZE OR VELKOR_TSAN)
  add_library(velkor_keep_libraries_loaded OBJECT "${CMAKE_CURRENT_LIST_DIR}/sanitizer/KeepLibrariesLoaded.c")
  set_target_properties(velkor_keep_libraries_loaded PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON)
endif()

function(velkor_target_defaults target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${VELKOR_WARNINGS}>)
  if(VELKOR_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    # As below for VELKOR_SANITIZE: the programs need the libraries that the normal build's need, no more.
    target_link_options(${target} PRIVATE -fsanitize=thread -Wl,--as-needed)
  endif()
  if(VELKOR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    # With -fsanitize the compiler driver drops its default --as-needed, and every library on the link line would
    # become a dependency of the program; ask for it again so that the programs need what the normal build's do.
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -Wl,--as-needed)
  endif()
  get_target_property(_velkor_type ${target} TYPE)
  if((VELKOR_SANITIZE OR VELKOR_TSAN) AND (_velkor_type STREQUAL "EXECUTABLE"))
    # The libraries that open others (libGLX, SDL) must bind to the program's dlclose, Mesa's JIT to its frame
    # registration (cmake/sanitizer/KeepLibrariesLoaded.c).
    target_link_libraries(${target} PRIVATE velkor_keep_libraries_loaded)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose
      -Wl,--export-dynamic-symbol=__register_frame -Wl,--export-dynamic-symbol=__deregister_frame)
  endif()
  if(VELKOR_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:${VELKOR_FUZZ_FLAGS}>)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
