# The examples as tests: each runs as a user would start it, with VELKOR_NONINTERACTIVE=1, in a fresh folder of
# its own (run-example.sh), and must exit with 0. Included from an example's example.cmake:
#   include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
#   velkor_example_test(${EXAMPLE_TARGET} [WINDOW] [NAME <test name>] [ARGS <argument>...] [COPY <file>...]
#                       [EXPECT <line>...] [FILES <name>...] [RUNS <count>])
# WINDOW starts it under a private X server of its own (run-in-xvfb.sh); the others run without a display.
# NAME replaces the example's name in the test name examples.<name> (for a second run of one example).
# COPY puts files into the run's folder first; EXPECT lists lines the program must print, whole and in this
# order; FILES names files the program must leave in its folder. RUNS starts it that many times in the same folder
# (what one run saves, the next loads); EXPECT then looks through the output of all runs.
include_guard(GLOBAL)

function(velkor_example_test target)
  if(NOT VELKOR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW" "NAME;RUNS" "ARGS;COPY;EXPECT;FILES")
  string(REGEX REPLACE "^example-" "" name "${target}")
  if(arg_NAME)
    set(name "${arg_NAME}")
  endif()
  set(options)
  if(arg_WINDOW)
    list(APPEND options --window)
  endif()
  if(arg_RUNS)
    list(APPEND options --runs ${arg_RUNS})
  endif()
  foreach(file IN LISTS arg_COPY)
    list(APPEND options --copy "${file}")
  endforeach()
  foreach(line IN LISTS arg_EXPECT)
    # A line or an argument may hold a semicolon; kept escaped, it stays one argument.
    string(REPLACE ";" "\\;" line "${line}")
    list(APPEND options --expect "${line}")
  endforeach()
  foreach(file IN LISTS arg_FILES)
    list(APPEND options --file "${file}")
  endforeach()
  set(arguments)
  foreach(argument IN LISTS arg_ARGS)
    string(REPLACE ";" "\\;" argument "${argument}")
    list(APPEND arguments "${argument}")
  endforeach()
  add_test(NAME examples.${name}
    COMMAND bash "${CMAKE_SOURCE_DIR}/examples/run-example.sh" ${options} -- $<TARGET_FILE:${target}> ${arguments})
  set_tests_properties(examples.${name} PROPERTIES LABELS examples ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endfunction()
