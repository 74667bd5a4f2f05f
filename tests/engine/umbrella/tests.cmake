# The umbrella header engine/Velkor.hpp reaches every public engine header. A header that applications do not
# include sits in a detail/ folder or starts with the line "// velkor: internal".
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME umbrella.public_headers_reachable
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_umbrella.py" --src "${CMAKE_SOURCE_DIR}/src")
add_test(NAME umbrella.check_finds_faults
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_umbrella.py" --self-test)
set_tests_properties(umbrella.public_headers_reachable umbrella.check_finds_faults PROPERTIES LABELS umbrella)
