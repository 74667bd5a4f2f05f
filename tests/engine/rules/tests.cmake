# Include rules between the engine's folders: neutral code stays off the back ends, back ends stay off each
# other, and nothing below the roof (core/engine/) includes it except the headers the check's allowed list names.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME rules.includes_follow_the_layers
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_includes.py" --src "${CMAKE_SOURCE_DIR}/src")
add_test(NAME rules.check_finds_faults
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_includes.py" --self-test)
set_tests_properties(rules.includes_follow_the_layers rules.check_finds_faults PROPERTIES LABELS rules)
