# Runs without a window; the sound plays on the system's output (SDL's dummy driver in the tests). It embeds the
# General MIDI SoundFont, so that the piano note sounds on a machine whose user cache was never filled.
velkor_set_renderer(${EXAMPLE_TARGET} Headless)
velkor_engine_asset_files(_example_script_sound_assets SOUNDFONT)
velkor_embed_resources(${EXAMPLE_TARGET} FILES ${_example_script_sound_assets})
add_dependencies(${EXAMPLE_TARGET} ${_example_script_sound_assets_TARGETS})
velkor_engine_entry(${EXAMPLE_TARGET})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} FILES tone.wav
  EXPECT "saved tone.wav: yes, 0.5 s" "the piano note is audible" "voices playing: some" "latest samples: 256"
         "keys: A, Enter, MouseL")
