# A window of its own, on the engine's process entry (two threads, the event pump on the main thread).
velkor_engine_entry(${EXAMPLE_TARGET})
