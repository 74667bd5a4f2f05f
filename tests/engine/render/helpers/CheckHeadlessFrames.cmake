# Runs the headless frame program with no display: exit code 0, no "❌" line in its log, 100 frames, an empty
# render target, the null texture, and every filter call refused.
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "${PROGRAM}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit code ${result}, expected 0\n${out}\n${err}")
endif()
if(err MATCHES "❌")
  message(FATAL_ERROR "the log has a failure line:\n${err}")
endif()
if(NOT err MATCHES "✅ Velkor engine has initialized" OR NOT err MATCHES "✅ Velkor engine has terminated")
  message(FATAL_ERROR "the engine did not start and end:\n${err}")
endif()
foreach(line "frames 100" "render target 0 0" "texture ID 0" "refused filters 300")
  if(NOT out MATCHES "${line}\n")
    message(FATAL_ERROR "missing `${line}` in:\n${out}")
  endif()
endforeach()
