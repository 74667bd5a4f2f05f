# The sanitizer suite's judge (scripts/sanitizer_reports.py) over planted reports of every kind.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME sanitizers.judge_by_kind
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/test_sanitizer_reports.py" "${CMAKE_SOURCE_DIR}")
set_tests_properties(sanitizers.judge_by_kind PROPERTIES LABELS sanitizers)
