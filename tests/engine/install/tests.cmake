# The installed engine as a game project outside this tree sees it: a copy of examples/hello configured against a
# prefix installed from this build, built and run headless; the same program linked through velkor.pc; and the
# installed config's refusal of a system without one of the engine's packages.
add_test(NAME install.OutsideProject
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/outside_project.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}/examples/hello")
set_tests_properties(install.OutsideProject PROPERTIES LABELS install TIMEOUT 900
  ENVIRONMENT "VELKOR_NONINTERACTIVE=1")
