# Runs without a window; under CTest the speech plays on SDL's dummy audio driver.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} EXPECT "HasLanguage(Unspecified) = true" "HasLanguage(EnglishAU) = false"
  "HasLanguage(EnglishUS) = true" "HasLanguage(Japanese) = true")
