# Runs without a window: the image encoder is an engine component, the renderer is not needed.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "Saved circle.png: a red disc on 64 x 64, centre pixel (255, 0, 0, 255)"
  FILES circle.png shapes.png)
# The saved disc read by ImageMagick's identify and by Pillow, against the disc's formula.
if(VELKOR_BUILD_TESTS)
  add_test(NAME examples.painting_circle_png
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/check_circle.py" $<TARGET_FILE:${EXAMPLE_TARGET}>)
  set_tests_properties(examples.painting_circle_png PROPERTIES LABELS "examples;image"
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()
