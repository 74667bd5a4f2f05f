# Embedded resources: velkor_embed_resources(<target> [ROOTS <dir>...] [FILES <resource-name> <file> ...]
#                                            [NO_ENGINE_FONT])
#
# Every file below a root is embedded under its path relative to that root, upper-cased (ASCII) with '/'
# separators; its first component is a top-level resource folder (ENGINE, HOVRIX, a test's own folder).
# FILES adds files made during the build under the names given. The target gets one generated assembly file
# (.incbin per file) and one generated C++ table {name, begin, end} sorted by the name bytes; the engine library
# holds a weak empty table for executables that embed nothing.
#
# Every table also gets the engine's minimal font (engine/font/min/velkor-min.woff, tools/fonts/Fonts.cmake), which
# the font component cannot start without; NO_ENGINE_FONT leaves it out (for the test of that failure only).
#
# The assembly file is never run through a compiler launcher: ccache would hash only the source text and hand
# back stale bytes, since .incbin leaves no dependency information. Every input is listed in OBJECT_DEPENDS instead.
#
# velkor_embed_write_sources(<folder> <caller> [ROOTS ...] [FILES ...] [NO_ENGINE_FONT]) writes the two files alone
# (<folder>/EmbeddedFiles.s and .cpp) and sets VELKOR_EMBED_INPUTS to the files they read; it also runs in script
# mode (cmake -P), which the installed velkor-embed command uses. <caller> heads its error messages.

function(_velkor_embed_check_text what text)
  string(REGEX MATCH "[^ -~]" bad "${text}")
  string(FIND "${text}" "\"" quote)
  string(FIND "${text}" "\\" backslash)
  if(NOT bad STREQUAL "" OR NOT quote EQUAL -1 OR NOT backslash EQUAL -1)
    set(_velkor_embed_error "${what} \"${text}\" holds a character outside printable ASCII, '\"' or '\\'" PARENT_SCOPE)
  else()
    set(_velkor_embed_error "" PARENT_SCOPE)
  endif()
endfunction()

# Adds one file under a resource name; collects problems in `errors` of the caller.
macro(_velkor_embed_add name file)
  _velkor_embed_check_text("resource name" "${name}")
  if(_velkor_embed_error)
    list(APPEND errors "${_velkor_embed_error} (${file})")
  else()
    _velkor_embed_check_text("path" "${file}")
    if(_velkor_embed_error)
      list(APPEND errors "${_velkor_embed_error}")
    endif()
  endif()
  string(FIND "${name}" "/" _velkor_slash)
  if(_velkor_slash LESS 1)
    list(APPEND errors "${file} lies directly in a resource root; put it into a top-level folder")
  endif()
  string(TOUPPER "${name}" _velkor_upper)
  if(DEFINED "_velkor_embed_path_${_velkor_upper}")
    list(APPEND errors "${file} and ${_velkor_embed_path_${_velkor_upper}} have the same resource name ${_velkor_upper}")
  else()
    set("_velkor_embed_path_${_velkor_upper}" "${file}")
    list(APPEND names "${_velkor_upper}")
    list(APPEND inputs "${file}")
  endif()
endmacro()

function(velkor_embed_write_sources dir caller)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "NO_ENGINE_FONT" "" "ROOTS;FILES")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${caller}: unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  list(LENGTH ARG_FILES file_args)
  math(EXPR odd "${file_args} % 2")
  if(odd)
    message(FATAL_ERROR "${caller}: FILES takes pairs of a resource name and a file")
  endif()
  # A script has no configure step to run again.
  get_property(role GLOBAL PROPERTY CMAKE_ROLE)
  set(watch)
  if(role STREQUAL "PROJECT")
    set(watch CONFIGURE_DEPENDS)
  endif()

  set(names)
  set(inputs)
  set(errors)
  foreach(root IN LISTS ARG_ROOTS)
    get_filename_component(root "${root}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    # A missing root counts as empty; the glob still watches it, so its first file triggers a new configure.
    file(GLOB_RECURSE files ${watch} LIST_DIRECTORIES false "${root}/*")
    foreach(file IN LISTS files)
      if(NOT EXISTS "${file}")
        # A name with ';' or brackets falls apart in CMake's lists.
        list(APPEND errors "a file name in ${root} cannot be embedded (near \"${file}\")")
        continue()
      endif()
      file(RELATIVE_PATH rel "${root}" "${file}")
      _velkor_embed_add("${rel}" "${file}")
    endforeach()
  endforeach()
  while(ARG_FILES)
    list(POP_FRONT ARG_FILES name file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    _velkor_embed_add("${name}" "${file}")
  endwhile()

  # Projects without the font build (the configure-error tests, the installed engine, whose resource root holds
  # the font) have no minimal font to add.
  set(added_font FALSE)
  if(NOT ARG_NO_ENGINE_FONT AND DEFINED VELKOR_ENGINE_MIN_FONT
      AND NOT DEFINED "_velkor_embed_path_ENGINE/FONT/MIN/VELKOR-MIN.WOFF")
    _velkor_embed_add("engine/font/min/velkor-min.woff" "${VELKOR_ENGINE_MIN_FONT}")
    set(added_font TRUE)
  endif()

  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "${caller}:\n  ${text}")
  endif()

  # Sort the names alone: sorting "name|path" pairs would put "A/B.TXT" before "A/B" in some cases.
  list(SORT names COMPARE STRING)

  set(asm "# Generated by ${caller}; do not edit.\n")
  string(APPEND asm "\t.section .rodata.velkor_embedded,\"a\"\n")
  set(decls "")
  set(rows "")
  set(index 0)
  foreach(name IN LISTS names)
    set(file "${_velkor_embed_path_${name}}")
    set(sym "velkor_embedded_${index}")
    string(APPEND asm "\t.balign 16\n\t.globl ${sym}_begin\n\t.hidden ${sym}_begin\n\t.globl ${sym}_end\n\t.hidden ${sym}_end\n")
    string(APPEND asm "${sym}_begin:\n\t.incbin \"${file}\"\n${sym}_end:\n")
    string(APPEND decls "extern const unsigned char ${sym}_begin[];\nextern const unsigned char ${sym}_end[];\n")
    string(APPEND rows "\t\t{ \"${name}\", ${sym}_begin, ${sym}_end },\n")
    math(EXPR index "${index} + 1")
  endforeach()
  # Without this note the linker marks the stack executable.
  string(APPEND asm "\t.section .note.GNU-stack,\"\",@progbits\n")

  set(cpp "// Generated by ${caller}; do not edit.\n")
  string(APPEND cpp "#include \"engine/fs/EmbeddedFileTable.hpp\"\n\n")
  if(index EQUAL 0)
    string(APPEND cpp "std::span<const vlk::detail::EmbeddedFileEntry> vlk::detail::EmbeddedFileTable() noexcept\n{\n\treturn {};\n}\n")
  else()
    string(APPEND cpp "extern \"C\"\n{\n${decls}}\n\nnamespace\n{\n\tconst vlk::detail::EmbeddedFileEntry Table[] =\n\t{\n${rows}\t};\n}\n\n")
    string(APPEND cpp "std::span<const vlk::detail::EmbeddedFileEntry> vlk::detail::EmbeddedFileTable() noexcept\n{\n\treturn Table;\n}\n")
  endif()

  foreach(kind IN ITEMS s cpp)
    if(kind STREQUAL "s")
      set(content "${asm}")
    else()
      set(content "${cpp}")
    endif()
    # Rewrite only on change, so a new configure does not rebuild the table.
    file(WRITE "${dir}/EmbeddedFiles.${kind}.new" "${content}")
    file(COPY_FILE "${dir}/EmbeddedFiles.${kind}.new" "${dir}/EmbeddedFiles.${kind}" ONLY_IF_DIFFERENT)
    file(REMOVE "${dir}/EmbeddedFiles.${kind}.new")
  endforeach()
  set(VELKOR_EMBED_INPUTS "${inputs}" PARENT_SCOPE)
  set(VELKOR_EMBED_ADDED_ENGINE_FONT ${added_font} PARENT_SCOPE)
endfunction()

function(velkor_embed_resources target)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/velkor_embed/${target}")
  velkor_embed_write_sources("${dir}" "velkor_embed_resources(${target})" ${ARGN})
  if(VELKOR_EMBED_ADDED_ENGINE_FONT)
    add_dependencies(${target} velkor_engine_font_min)
  endif()
  set_source_files_properties("${dir}/EmbeddedFiles.s" PROPERTIES LANGUAGE ASM OBJECT_DEPENDS "${VELKOR_EMBED_INPUTS}")
  target_sources(${target} PRIVATE "${dir}/EmbeddedFiles.s" "${dir}/EmbeddedFiles.cpp")
  set_property(TARGET ${target} PROPERTY VELKOR_RESOURCES_EMBEDDED TRUE)
endfunction()
