# A window of its own on the OpenGL back end, on the engine's process entry.
velkor_engine_entry(${EXAMPLE_TARGET})
