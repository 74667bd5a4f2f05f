# Build-time levers for the GoogleTest executables: a precompiled header per executable and unity batches.
# The header lists are the ones most of an area's objects compile (scripts/build-profile.sh counts them); a header
# that changes often or is about to move (the roof, back ends, internal headers) stays out.

option(VELKOR_TEST_PCH "Precompile GoogleTest and the common engine headers for the test executables" ON)
option(VELKOR_TEST_UNITY "Compile the test executables' sources in unity batches" ON)
# Larger batches parse less but leave fewer jobs to run side by side and recompile more after an edit: on two cores
# test_core's sources took 217 s one by one, 184 s in batches of 4, 165 s of 8 and 139 s of 16 (precompiled headers
# on); 8 keeps a batch near a minute.
set(VELKOR_TEST_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch of a test executable")
# Areas listed here compile one object per source (none at present).
set(VELKOR_TEST_UNITY_LEFT_OUT)
# Line tables only for the GoogleTest programs: failures, backtraces and a debugger's stepping keep their file and
# line, a debugger shows no locals. Compiling a busy unity batch of test_core took 60 s instead of 81-85 s.
option(VELKOR_TEST_DEBUG_LINES "Give the GoogleTest programs line tables only (-g1) instead of full debug information" ON)

# What nearly every test object compiles: GoogleTest and the standard headers it and the engine pull in; then the
# engine's ground-floor types, for the programs that link the engine.
set(VELKOR_TEST_PCH_COMMON
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
  <mutex> <optional> <set> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <variant> <vector>)
set(VELKOR_TEST_PCH_ENGINE
  engine/core/Types.hpp engine/core/Array.hpp engine/core/Optional.hpp engine/core/Error.hpp
  engine/text/StringView.hpp engine/text/String.hpp
  engine/geometry2d/Vector2D.hpp engine/geometry2d/Vector4D.hpp engine/image/Color.hpp)

# Per area, what most of its objects add to the common set.
set(VELKOR_TEST_PCH_image engine/image/Image.hpp engine/fs/ByteBuffer.hpp)
set(VELKOR_TEST_PCH_geometry2d engine/geometry2d/RectF.hpp engine/geometry2d/Rect.hpp)
set(VELKOR_TEST_PCH_audio engine/audio/Wave.hpp)
set(VELKOR_TEST_PCH_app engine/image/Image.hpp engine/geometry2d/RectF.hpp)
set(VELKOR_TEST_PCH_render engine/geometry2d/RectF.hpp)
set(VELKOR_TEST_PCH_font engine/image/Image.hpp engine/geometry2d/RectF.hpp)
set(VELKOR_TEST_PCH_gl4 engine/image/Image.hpp engine/geometry2d/RectF.hpp)
set(VELKOR_TEST_PCH_input engine/geometry2d/RectF.hpp)

#   velkor_test_build_speed(<target> <area>)
function(velkor_test_build_speed target area)
  if(VELKOR_TEST_DEBUG_LINES)
    # After the build type's -g, so that it wins; the precompiled header is made with the same options.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  endif()
  if(VELKOR_TEST_PCH)
    # A program that does not link the engine (the end-to-end test drives the built program) gets no engine headers.
    get_target_property(libraries ${target} LINK_LIBRARIES)
    set(lists VELKOR_TEST_PCH_COMMON)
    if("velkor" IN_LIST libraries OR "hovrix_app" IN_LIST libraries)
      list(APPEND lists VELKOR_TEST_PCH_ENGINE VELKOR_TEST_PCH_${area})
    endif()
    set(headers)
    foreach(header IN LISTS ${lists})
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  if(VELKOR_TEST_UNITY AND NOT area IN_LIST VELKOR_TEST_UNITY_LEFT_OUT)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
      UNITY_BUILD_BATCH_SIZE ${VELKOR_TEST_UNITY_BATCH_SIZE})
    # A batch includes its sources as headers, so GCC takes their anonymous-namespace fixtures for a header's.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    # Xlib defines plain-word macros (None, Always, Bool, Status) that break every engine header a batch compiles
    # after it, so a source that includes Xlib compiles alone.
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.cpp$" AND EXISTS "${source}")
        file(STRINGS "${source}" xlib REGEX "^#include [<\"](X11/|xvfb/XClient\\.hpp|.*XPointer\\.hpp)")
        if(xlib)
          set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endif()
    endforeach()
  endif()
endfunction()

# Generated sources (renderer choice, embedded tables) are a few lines each; they neither need the test headers nor
# gain from sharing a batch.
function(velkor_test_build_speed_generated target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "^${CMAKE_BINARY_DIR}/")
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES
        SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The engine and application libraries: the standard headers and ground-floor types most of their objects compile.
option(VELKOR_LIBRARY_PCH "Precompile the common headers of the velkor and hovrix_app libraries" ON)
set(VELKOR_LIBRARY_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <memory> <mutex> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  engine/core/Types.hpp engine/core/Array.hpp engine/core/Optional.hpp
  engine/text/StringView.hpp engine/text/String.hpp
  engine/geometry2d/Vector2D.hpp engine/geometry2d/Vector4D.hpp engine/image/Color.hpp)

#   velkor_library_build_speed(<target>)
function(velkor_library_build_speed target)
  if(VELKOR_LIBRARY_PCH)
    set(headers)
    foreach(header IN LISTS VELKOR_LIBRARY_PCH_HEADERS)
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()
