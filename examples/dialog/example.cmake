# Runs without a window: the dialog is a process of its own.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
