# Runs without a window: the SoundFont needs no renderer. It embeds the engine's General MIDI SoundFont, as Hovrix
# does; the first run extracts it into the user cache folder.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_asset_files(_example_midi_assets SOUNDFONT)
velkor_embed_resources(${EXAMPLE_TARGET} FILES ${_example_midi_assets})
add_dependencies(${EXAMPLE_TARGET} ${_example_midi_assets_TARGETS})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} FILES note-000.wav note-112.wav two-track.mid two-track.wav)
if(TEST examples.midi)
  set_tests_properties(examples.midi PROPERTIES PASS_REGULAR_EXPRESSION "Every render had sound and was saved")
endif()
