# The installed engine as a game project outside this tree sees it: the game of game/ configured against a prefix
# installed from this build in both argument orders of velkor_add_program and with ENGINE_ASSETS MINIMAL, the same
# game linked through velkor.pc with and without velkor-embed, each run with its text checked on a screenshot and
# its General MIDI note on its samples; and the installed config's refusals.
add_test(NAME install.OutsideProject
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/outside_project.sh" "${CMAKE_BINARY_DIR}")
set_tests_properties(install.OutsideProject PROPERTIES LABELS install TIMEOUT 900
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1")
