# Runs without a window: sound needs no renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
# Played on the (dummy) device for a second a step, then rendered offline into a file that must not be silent.
velkor_example_test(${EXAMPLE_TARGET})
if(TEST examples.audio-effects)
  set_tests_properties(examples.audio-effects PROPERTIES PASS_REGULAR_EXPRESSION
    "dry: peak at [0-9]+ Hz\n.*reverb: peak at [0-9]+ Hz\n")
endif()
velkor_example_test(${EXAMPLE_TARGET} NAME audio-effects-render ARGS --render out.wav FILES out.wav)
# At 44100 Hz the bins are 86.13 Hz apart: 440 Hz peaks at 431, the 3520 Hz partial at 3531, 587 Hz at 603.
if(TEST examples.audio-effects-render)
  set_tests_properties(examples.audio-effects-render PROPERTIES PASS_REGULAR_EXPRESSION
    "dry: peak at 431 Hz\nlow-pass 600 Hz: peak at 431 Hz\nhigh-pass 3000 Hz: peak at 3531 Hz\n.*pitch \\+5: peak at 603 Hz\n.*Rendered out.wav: 7.0 s, peak level 0\\.[1-9]")
endif()
