# Every library the engine stands on, found once. Packages come from scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt 9 REQUIRED)
find_package(double-conversion REQUIRED)
find_package(PNG REQUIRED)
find_package(Boost 1.74 REQUIRED CONFIG)

set(VELKOR_ENGINE_LIBS
  fmt::fmt
  double-conversion::double-conversion
  Threads::Threads
  Boost::headers)

# Parsing and INI documents: fast_float reads numbers (header-only), abseil's flat hash maps index INI keys
find_package(FastFloat CONFIG REQUIRED)
find_package(absl CONFIG REQUIRED)
list(APPEND VELKOR_ENGINE_LIBS FastFloat::fast_float absl::flat_hash_map absl::flat_hash_set)
# Engine core: regular expressions, processor features, HTTP, hash maps, display count.
# Oniguruma is opened at run time (src/engine/core/engine/Oniguruma.cpp) and never linked: only its header is used.
pkg_check_modules(ONIGURUMA REQUIRED oniguruma)
add_library(velkor_oniguruma_header INTERFACE)
target_include_directories(velkor_oniguruma_header INTERFACE ${ONIGURUMA_INCLUDE_DIRS})
find_package(CpuFeatures REQUIRED)
# Libraries that only some features use (HTTP, SVG, video and sound files, toasts) are opened on first use
# (src/engine/core/lazy/) instead of at start, so they are not linked: only their headers are used.
find_package(CURL REQUIRED)
add_library(velkor_curl_header INTERFACE)
target_include_directories(velkor_curl_header SYSTEM INTERFACE ${CURL_INCLUDE_DIRS})
find_package(SDL2 REQUIRED)
list(APPEND VELKOR_ENGINE_LIBS
  velkor_oniguruma_header CpuFeatures::cpu_features velkor_curl_header SDL2::SDL2 ${CMAKE_DL_LIBS})

# Window and monitors: SDL2 on X11, XRandR for the outputs' names and sizes
find_package(X11 REQUIRED)
if(NOT X11_Xrandr_FOUND)
  message(FATAL_ERROR "The window needs libxrandr-dev")
endif()
list(APPEND VELKOR_ENGINE_LIBS X11::X11 X11::Xrandr)

# JSON documents: nlohmann json (header-only)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
list(APPEND VELKOR_ENGINE_LIBS nlohmann_json::nlohmann_json)

# Fonts: FreeType faces, HarfBuzz shaping over them; zstd streams for the embedded fonts and SoundFont
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
list(APPEND VELKOR_ENGINE_LIBS PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::ZSTD)
# Anti-Grain Geometry's curve flattening turns glyph outlines into rings; only the outline walk includes it
pkg_check_modules(AGG REQUIRED libagg)
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/engine/font/detail/GlyphOutline.cpp"
  PROPERTIES INCLUDE_DIRECTORIES "${AGG_INCLUDE_DIRS}")
list(APPEND VELKOR_ENGINE_LIBS ${AGG_LINK_LIBRARIES})

# Images: the PNG codec; the JPEG codec over TurboJPEG; WebP, GIF and TIFF over their libraries; SVG over librsvg
# and cairo, whose include folders (glib's among them) only the SVG decoder sees
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(WEBP REQUIRED libwebp)
pkg_check_modules(GIFLIB REQUIRED libgif)
pkg_check_modules(TIFF REQUIRED libtiff-4)
pkg_check_modules(RSVG REQUIRED librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED cairo)
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/engine/image/SVGDecoder.cpp"
  "${CMAKE_SOURCE_DIR}/src/engine/core/lazy/SVG.cpp"
  PROPERTIES INCLUDE_DIRECTORIES "${RSVG_INCLUDE_DIRS};${CAIRO_INCLUDE_DIRS}")
# libtiff is opened with the first TIFF file (core/lazy/TIFF.cpp), not linked.
list(APPEND VELKOR_ENGINE_LIBS PNG::PNG PkgConfig::TURBOJPEG ${WEBP_LINK_LIBRARIES} ${GIFLIB_LINK_LIBRARIES})
# Image filters, resampling, warps and outlines: OpenCV core and imgproc. Debian ships no CMake package for the
# split development packages, so the libraries are found directly; only the engine's OpenCV sources see its headers.
# Video files: FFmpeg's libraries directly (OpenCV's capture copies frames past FFmpeg's buffers on damaged files);
# videoio's headers give the capture's property numbers, and the video benchmark's reference links it.
find_path(VELKOR_OPENCV_INCLUDE opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(VELKOR_OPENCV_CORE opencv_core REQUIRED)
find_library(VELKOR_OPENCV_IMGPROC opencv_imgproc REQUIRED)
find_library(VELKOR_OPENCV_VIDEOIO opencv_videoio REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
foreach(_velkor_opencv_source IN ITEMS OpenCVBridge ImageFilters ImageWarp ImageOutline ShapePainting VideoReader
    detail/VideoCapture detail/FFmpegVideoCapture)
  set_source_files_properties("${CMAKE_SOURCE_DIR}/src/engine/image/${_velkor_opencv_source}.cpp"
    PROPERTIES INCLUDE_DIRECTORIES "${VELKOR_OPENCV_INCLUDE}")
endforeach()
add_library(velkor_ffmpeg_headers INTERFACE)
target_include_directories(velkor_ffmpeg_headers SYSTEM INTERFACE ${FFMPEG_INCLUDE_DIRS})
list(APPEND VELKOR_ENGINE_LIBS velkor_ffmpeg_headers "${VELKOR_OPENCV_IMGPROC}" "${VELKOR_OPENCV_CORE}")
# Ogg Vorbis and Opus files. Debian's vorbisenc.pc keeps vorbis private, so both are named.
pkg_check_modules(OGGCODECS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg opusfile)
list(APPEND VELKOR_ENGINE_LIBS PkgConfig::OGGCODECS)
# Spectra: KissFFT's real transform in float. Its package looks for static targets unless asked for the shared ones,
# which are all Debian ships.
find_package(kissfft CONFIG REQUIRED COMPONENTS SHARED)
list(APPEND VELKOR_ENGINE_LIBS kissfft::kissfft-float)

if(VELKOR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VELKOR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# OpenGL back end: GLEW over the system's GLX libGL
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
list(APPEND VELKOR_ENGINE_LIBS GLEW::GLEW OpenGL::GL)

# 3D models: the OBJ and MTL reader (single precision)
find_package(tinyobjloader CONFIG REQUIRED)
list(APPEND VELKOR_ENGINE_LIBS tinyobjloader::tinyobjloader)

# Toast notifications: libnotify over GLib's D-Bus
# (opened on first use; GLib itself is linked, since HarfBuzz loads it at start anyway)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
add_library(velkor_libnotify_headers INTERFACE)
target_include_directories(velkor_libnotify_headers SYSTEM INTERFACE ${LIBNOTIFY_INCLUDE_DIRS})
list(APPEND VELKOR_ENGINE_LIBS velkor_libnotify_headers PkgConfig::GLIB)

# SoundFont and MIDI rendering: FluidSynth's headers only; the library is opened on first use (src/engine/core/lazy/).
# Speech: espeak-ng's headers only; the library is opened at run time by its soname (src/engine/audio/speech/). Both
# stay out of every executable's links.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
find_path(VELKOR_ESPEAK_INCLUDE espeak-ng/speak_lib.h REQUIRED)
add_library(velkor_fluidsynth_headers INTERFACE)
target_include_directories(velkor_fluidsynth_headers SYSTEM INTERFACE ${FLUIDSYNTH_INCLUDE_DIRS})
list(APPEND VELKOR_ENGINE_LIBS velkor_fluidsynth_headers)

# The Direct3D 11 layer's HLSL compiler: glslang's HLSL front end and the SPIR-V optimiser, linked statically (Debian
# ships them only so); SPIRV-Cross's C interface is opened on the first compile request (src/engine/core/lazy/), so
# only its header is used.
find_library(VELKOR_GLSLANG glslang REQUIRED)
find_library(VELKOR_GLSLANG_SPIRV SPIRV REQUIRED)
find_library(VELKOR_GLSLANG_MACHINE_INDEPENDENT MachineIndependent REQUIRED)
find_library(VELKOR_GLSLANG_GENERIC_CODEGEN GenericCodeGen REQUIRED)
find_library(VELKOR_GLSLANG_OGL_COMPILER OGLCompiler REQUIRED)
find_library(VELKOR_GLSLANG_OS_DEPENDENT OSDependent REQUIRED)
find_library(VELKOR_GLSLANG_LIMITS glslang-default-resource-limits REQUIRED)
find_library(VELKOR_SPIRV_TOOLS_OPT SPIRV-Tools-opt REQUIRED)
find_library(VELKOR_SPIRV_TOOLS SPIRV-Tools REQUIRED)
find_path(VELKOR_SPIRV_CROSS_INCLUDE spirv_cross/spirv_cross_c.h REQUIRED)
# glslang is built without RTTI, so UBSan's vptr check (which needs its classes' type information) stays off there.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/engine/render/d3d11compiler/HLSLFrontEnd.cpp"
  "${CMAKE_SOURCE_DIR}/src/engine/render/d3d11compiler/SourceChecks.cpp"
  PROPERTIES COMPILE_DEFINITIONS ENABLE_HLSL=1
  COMPILE_OPTIONS "$<$<OR:$<BOOL:${VELKOR_SANITIZE}>,$<BOOL:${VELKOR_BUILD_FUZZ}>>:-fno-sanitize=vptr>")
# The matrix swizzles make glslang's tree nodes, whose classes have no type information to refer to.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/engine/render/d3d11compiler/MatrixSwizzles.cpp"
  PROPERTIES COMPILE_DEFINITIONS ENABLE_HLSL=1 SKIP_PRECOMPILE_HEADERS ON
  COMPILE_OPTIONS "-fno-rtti;$<$<OR:$<BOOL:${VELKOR_SANITIZE}>,$<BOOL:${VELKOR_BUILD_FUZZ}>>:-fno-sanitize=vptr>")
list(APPEND VELKOR_ENGINE_LIBS "${VELKOR_GLSLANG_LIMITS}" "${VELKOR_GLSLANG_SPIRV}" "${VELKOR_GLSLANG}"
  "${VELKOR_GLSLANG_MACHINE_INDEPENDENT}" "${VELKOR_GLSLANG_GENERIC_CODEGEN}" "${VELKOR_GLSLANG_OGL_COMPILER}"
  "${VELKOR_GLSLANG_OS_DEPENDENT}" "${VELKOR_SPIRV_TOOLS_OPT}" "${VELKOR_SPIRV_TOOLS}")
