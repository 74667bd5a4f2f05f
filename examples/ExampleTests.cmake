# The examples as tests: each runs as a user would start it, with VELKOR_NONINTERACTIVE=1, and must exit with 0.
# Included from an example's example.cmake:
#   include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
#   velkor_example_test(${EXAMPLE_TARGET} [WINDOW] [ARGS <argument>...])
# WINDOW starts it under a private X server of its own (run-in-xvfb.sh); the others run without a display.
include_guard(GLOBAL)

function(velkor_example_test target)
  if(NOT VELKOR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW" "" "ARGS")
  string(REGEX REPLACE "^example-" "" name "${target}")
  if(arg_WINDOW)
    set(command bash "${CMAKE_SOURCE_DIR}/examples/run-in-xvfb.sh" $<TARGET_FILE:${target}> ${arg_ARGS})
  else()
    set(command env -u DISPLAY -u WAYLAND_DISPLAY $<TARGET_FILE:${target}> ${arg_ARGS})
  endif()
  add_test(NAME examples.${name} COMMAND ${command})
  set_tests_properties(examples.${name} PROPERTIES LABELS examples ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endfunction()
