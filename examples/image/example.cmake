# Runs without a window: the codecs are engine components, the renderer is not needed.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
