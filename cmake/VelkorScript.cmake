# Scripting: the AngelScript library (Debian's angelscript-dev ships no CMake or pkg-config file). Only the library
# itself is linked, never libangelscript-addon: its CScriptArray and CScriptGrid carry the names of the engine's own
# script containers. Debian builds the library with AS_USE_NAMESPACE, so every source that includes angelscript.h
# defines it too; the script sources get it here, the programs that include the header through
# velkor_script_program().
find_path(VELKOR_ANGELSCRIPT_INCLUDE angelscript.h REQUIRED)
find_library(VELKOR_ANGELSCRIPT_LIBRARY NAMES angelscript REQUIRED)
list(APPEND VELKOR_ENGINE_LIBS "${VELKOR_ANGELSCRIPT_LIBRARY}")

file(GLOB_RECURSE _velkor_script_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/script/*.cpp")
set_source_files_properties(${_velkor_script_sources} PROPERTIES COMPILE_DEFINITIONS AS_USE_NAMESPACE)
# Binding files compute what scripts see: no fused multiply-add, so that results equal the engine's C++ ones.
file(GLOB_RECURSE _velkor_script_bindings CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/script/bindings/*.cpp")
if(_velkor_script_bindings)
  set_source_files_properties(${_velkor_script_bindings} PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
endif()

#   velkor_script_program(<target>): a test, fuzz target or benchmark that includes angelscript.h itself.
function(velkor_script_program target)
  target_compile_definitions(${target} PRIVATE AS_USE_NAMESPACE)
  target_include_directories(${target} PRIVATE "${VELKOR_ANGELSCRIPT_INCLUDE}")
endfunction()
