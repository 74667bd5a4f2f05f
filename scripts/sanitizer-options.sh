# Sourced by scripts/sanitize.sh and the sanitizer suite's own tests: exports the sanitizers' options of a run
# whose reports go to files in the folder given.
#   velkor_sanitizer_options address|thread <reports folder>
velkor_sanitizer_options() {
  local mode="$1" reports="$2"
  local scripts
  scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  if [ "$mode" = thread ]; then
    # Every report is written and judged by scripts/sanitizer_reports.py, so that a race of the project's code cannot
    # hide behind a library on the other side of it (TSan's own suppressions match any frame of either access); a
    # report does not change the exit status (exitcode=0), so that a test's child does not fail for a third-party race.
    export TSAN_OPTIONS="log_path=$reports/tsan:log_exe_name=1:exitcode=0:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
    return
  fi
  # The leak check scans no dynamic TLS blocks (intercept_tls_get_addr=0): with glibc 2.36, GCC 12's run time records
  # a block of the main thread with a range that is no address ("DTLS 16 at 0x000000001c15-0x001800002d17" in the
  # OpenGL test programs, about one run in four), and the check at exit then dies in its tracer
  # ("Tracer caught signal 11: addr=0x1c18"), having checked nothing. Blocks of a dlopen'd library's thread_local
  # data are then no roots: what only they point to would be reported, never hidden.
  # Allocation stacks are unwound from the unwind tables (fast_unwind_on_malloc=0): the system's libraries have no
  # frame pointers, so the fast unwinder stops at their first frame, and a leak would name neither the library's
  # function that a suppression entry names nor the project's code that called it.
  export ASAN_OPTIONS="suppressions=$scripts/asan-suppressions.txt:log_path=$reports/asan:log_exe_name=1:detect_leaks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0:fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  # A leak report does not change the exit status (exitcode=0): scripts/sanitizer_reports.py judges the reports.
  # The suppressions used are printed into the report file, for the summary.
  export LSAN_OPTIONS="suppressions=$scripts/lsan-suppressions.txt:print_suppressions=1:exitcode=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  # UBSan stops at its first report, as ASan does, so no fault hides behind later ones.
  export UBSAN_OPTIONS="suppressions=$scripts/ubsan-suppressions.txt:log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
}
