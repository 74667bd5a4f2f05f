# The renderer is chosen on the command line (RendererChoice.cpp), so the build fixes none; the table carries the
# engine's resources, which the window's renderer needs, and, as Hovrix's does, every font a `Typeface` names and
# the General MIDI SoundFont, so that any script finds them on a machine whose user cache was never filled.
set_property(TARGET ${EXAMPLE_TARGET} PROPERTY VELKOR_RENDERER chosen-at-start)
velkor_engine_asset_files(_script_run_assets FONTS ALL SOUNDFONT)
velkor_embed_resources(${EXAMPLE_TARGET} ROOTS "${CMAKE_SOURCE_DIR}/resources"
  FILES ${VELKOR_BOX_SHADOW_FILES} ${_script_run_assets})
add_dependencies(${EXAMPLE_TARGET} velkor_box_shadow_images ${_script_run_assets_TARGETS})
velkor_script_program(${EXAMPLE_TARGET})
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} WINDOW ARGS "${CMAKE_CURRENT_LIST_DIR}/sample.as"
  EXPECT "sample.as: 3 frames drawn")
velkor_example_test(${EXAMPLE_TARGET} NAME script-run.headless ARGS --headless "${CMAKE_CURRENT_LIST_DIR}/sample.as"
  EXPECT "sample.as: 3 frames drawn")
if(VELKOR_BUILD_TESTS)
  set_property(TEST examples.script-run examples.script-run.headless APPEND PROPERTY LABELS script)
  # Its start extracts every font and the SoundFont into the user's cache, where the script tests' runners, which
  # embed neither, find them: on a machine whose cache was never filled they wait for it.
  set_property(TEST examples.script-run.headless PROPERTY FIXTURES_SETUP engine_asset_cache)
  # Refusals, failed builds and escaped exceptions: one table of cases with their exit status and messages.
  add_test(NAME examples.script-run.cases
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/cases.sh" $<TARGET_FILE:${EXAMPLE_TARGET}>)
  set_tests_properties(examples.script-run.cases PROPERTIES LABELS "examples;script" TIMEOUT 300
    ENVIRONMENT "VELKOR_NONINTERACTIVE=1;SDL_AUDIODRIVER=dummy")
endif()
