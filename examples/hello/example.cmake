# Runs anywhere, also without a display.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
