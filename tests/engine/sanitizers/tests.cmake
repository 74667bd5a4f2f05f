# The sanitizer suite's judge (scripts/sanitizer_reports.py) over planted reports of every kind.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME sanitizers.judge_by_kind
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/test_sanitizer_reports.py" "${CMAKE_SOURCE_DIR}")
set_tests_properties(sanitizers.judge_by_kind PROPERTIES LABELS sanitizers)

# In an address-sanitized build: blocks that a program was given by SDL and FluidSynth and lost are reported as the
# program's, while the libraries' own losses on the saved fuzz inputs pass the leak suppressions.
if(VELKOR_SANITIZE)
  add_executable(sanitizers_planted_leak "${CMAKE_CURRENT_LIST_DIR}/planted_leak.c")
  target_link_libraries(sanitizers_planted_leak PRIVATE SDL2::SDL2 PkgConfig::FLUIDSYNTH PkgConfig::OGGCODECS)
  velkor_target_defaults(sanitizers_planted_leak)
  add_test(NAME sanitizers.planted_leaks
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/check_planted_leaks.py"
      "$<TARGET_FILE:sanitizers_planted_leak>" "${CMAKE_SOURCE_DIR}")
  set_tests_properties(sanitizers.planted_leaks PROPERTIES LABELS sanitizers TIMEOUT 300)
endif()
