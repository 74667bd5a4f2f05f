# Runs the hello example under a private X server (RUNNER, run-in-xvfb.sh): exit code 0 and the start-up, exit and
# termination lines in order.
execute_process(COMMAND bash "${RUNNER}" "${PROGRAM}"
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit code ${result}, expected 0\n${err}")
endif()
set(expected
  "[0-9]+: \\[info\\]    ℹ️ [0-9-]+ [0-9:]+\n"
  "[0-9]+: \\[info\\]    ℹ️ Velkor Engine \\(0\\.6\\.16\\) Linux Desktop \\[Release build\\]\n"
  "[0-9]+: \\[info\\]    ℹ️ Linux kernel version: [0-9.]+\n"
  "[0-9]+: \\[info\\]    ℹ️ CPU: [^\n]+\n"
  "[0-9]+: \\[info\\]    ℹ️ Memory: [^\n]+\n"
  "[0-9]+: \\[info\\]    ℹ️ Connected displays: 1\n"
  "[0-9]+: \\[info\\]    ⌛ Preparing for setup\\.\\.\\.\n"
  "([0-9]+: \\[info\\]    (🎧 Audio backend: [^\n]+|ℹ️ SoundTouch is available)\n)*"
  ".*[0-9]+: \\[info\\]    Default Screenshot directory: \"[^\n]+/Screenshot/\"\n"
  "([0-9]+: \\[info\\]    (fontCacheDirectory: |ℹ️ Engine font `|CFont::init\\(\\): Failed to create default |📤 BinaryReader: |📥 BinaryReader: )[^\n]*\n)*"
  "([0-9]+: \\[warning\\] SimpleGUI: MSDF fonts are not available[^\n]*\n)?"
  "[0-9]+: \\[info\\]    ✅ Velkor engine has initialized\n"
  ".*[0-9]+: \\[info\\]    🚪 System::Update\\(\\): System::Exit\\(\\) has called\n"
  ".*[0-9]+: \\[info\\]    ✅ Velkor engine has terminated\n")
string(CONCAT pattern ${expected})
if(NOT err MATCHES "^${pattern}")
  message(FATAL_ERROR "unexpected output:\n${err}")
endif()
