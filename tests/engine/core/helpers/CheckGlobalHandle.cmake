# Runs a program with a global handle: it must end with exit code 1 after the error 200 report.
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY LANG=C LANGUAGE= LC_ALL= "${PROGRAM}"
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "exit code ${result}, expected 1\n${err}")
endif()
if(NOT err MATCHES "[0-9]+: \\[error\\]   Error \\(E200\\) \\| Variables of type TestAsset must be initialized")
  message(FATAL_ERROR "no error 200 line:\n${err}")
endif()
if(NOT err MATCHES "\\[message box\\] Velkor Engine: Error \\| E200")
  message(FATAL_ERROR "no error 200 box:\n${err}")
endif()
