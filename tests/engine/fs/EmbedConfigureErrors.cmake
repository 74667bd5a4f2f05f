# Runs throw-away configures that the embedding function must refuse, each naming the offending files.
# Arguments: VELKOR_EMBED_MODULE (the module under test), WORK_DIR (scratch folder).
cmake_minimum_required(VERSION 3.25)

set(failures "")

# case: name; the files to create below the root; the texts the error must hold.
function(expect_refusal case)
  cmake_parse_arguments(ARG "" "" "FILES;EXPECT" ${ARGN})
  set(dir "${WORK_DIR}/${case}")
  file(REMOVE_RECURSE "${dir}")
  foreach(f IN LISTS ARG_FILES)
    file(WRITE "${dir}/src/resources/${f}" "x")
  endforeach()
  file(WRITE "${dir}/src/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.25)\nproject(EmbedCheck NONE)\ninclude(\"${VELKOR_EMBED_MODULE}\")\n"
    "add_custom_target(probe)\nvelkor_embed_resources(probe ROOTS \"\${CMAKE_CURRENT_SOURCE_DIR}/resources\")\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${dir}/src" -B "${dir}/build" -G Ninja
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(problems "")
  if(rc EQUAL 0)
    string(APPEND problems " configure succeeded;")
  endif()
  foreach(text IN LISTS ARG_EXPECT)
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND problems " no mention of '${text}';")
    endif()
  endforeach()
  if(problems)
    set(failures "${failures}${case}:${problems}\n${err}\n" PARENT_SCOPE)
  endif()
endfunction()

expect_refusal(case_clash
  FILES "dup/Read.Me" "dup/READ.me" "dup/other.txt"
  EXPECT "dup/Read.Me" "dup/READ.me" "DUP/READ.ME")
expect_refusal(file_in_root
  FILES "loose.txt" "fine/inside.txt"
  EXPECT "resources/loose.txt")
expect_refusal(quote_in_name
  FILES "q/say\"hi\".txt"
  EXPECT "q/say\"hi\".txt")
expect_refusal(backslash_in_name
  FILES "b/back\\slash.txt"
  EXPECT "b/back\\slash.txt")
expect_refusal(non_ascii_name
  FILES "u/café.txt"
  EXPECT "u/café.txt")

if(failures)
  message(FATAL_ERROR "embedding refusals:\n${failures}")
endif()
message(STATUS "every refusal named its files")
