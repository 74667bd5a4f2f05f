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

#   velkor_script_api(<target>): the registration generated from the declaration sheet (src/engine/script/api/),
#   at configure time as the embedded-resource tables are; the sheet and the generator are configure inputs, so an
#   edit to either reruns it. The output lies in the build folder only: per family its registration functions
#   (<family>.inc, included by the family's hand wrapper file or by a generated <family>.cpp) and the step table.
#   Its #line directives name the sheet's lines relative to the build folder, where Ninja runs the compiler.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(velkor_script_api target)
  set(api "${CMAKE_SOURCE_DIR}/src/engine/script/api")
  set(out "${CMAKE_BINARY_DIR}/velkor_script_api")
  file(GLOB sheet CONFIGURE_DEPENDS "${api}/*.txt" "${api}/*.list" "${api}/*.py")
  file(GLOB wrappers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/script/bindings/*Wrappers.cpp")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sheet})
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${api}/generate.py" "${api}" "${out}" "${CMAKE_BINARY_DIR}"
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the script sheet does not generate:\n${error}")
  endif()
  file(STRINGS "${out}/sources.txt" generated)
  list(TRANSFORM generated PREPEND "${out}/")
  set_source_files_properties(${generated} PROPERTIES COMPILE_DEFINITIONS AS_USE_NAMESPACE
    COMPILE_OPTIONS -ffp-contract=off)
  target_sources(${target} PRIVATE ${generated})
  # Only the script sources see the generated folder, so that the other objects' commands stay as they are.
  file(GLOB_RECURSE script_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/script/*.cpp")
  set_property(SOURCE ${generated} ${script_sources} APPEND PROPERTY INCLUDE_DIRECTORIES "${out}")
endfunction()
