# Runs without a window: image operations and the PNG codec need no renderer.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET}
  EXPECT "source: 256 x 192" "grayscale: 256 x 192" "posterize(4): 256 x 192" "mosaic(8): 256 x 192"
    "gaussianBlur(3): 256 x 192" "rotated(0.3): 302 x 260" "fitted(128, 128): 128 x 96"
    "bordered(4, Black): 264 x 200" "alphaToPolygon: 484 points, area 15242, box 59.0, 27.0, 138.5 x 138.5"
    "Saved imagefx.png: 640 x 320"
  FILES "imagefx.png")
