#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (-DVELKOR_SANITIZE=ON) in its own build
# folder and runs the whole test suite there; with --thread, builds with ThreadSanitizer (-DVELKOR_TSAN=ON) and
# runs the suites whose code runs on more than one thread (window, input, audio, core, app; not the end-to-end
# run). Every sanitizer report goes to a file of its own, also one from a child process whose exit status a test
# does not look at; the run fails when a test fails or a report was written that is not a third-party library's
# own (see below). Not part of CI.
#
#   scripts/sanitize.sh [ctest arguments...]            for example: scripts/sanitize.sh -L text
#   scripts/sanitize.sh --thread [ctest arguments...]   for example: scripts/sanitize.sh --thread -L audio
#
#   VELKOR_SANITIZE_BUILD_DIR   build folder (default: build-sanitize, or build-tsan with --thread, beside build/)
#   VELKOR_JOBS                 compile jobs and tests run at once (default: 3)
#   VELKOR_TEST_TIMEOUT         seconds a test may take before ctest stops it (default: 900)
#   VELKOR_SANITIZE_TARGETS     build only these targets (space-separated: the programs of the tests asked for)
#
# Third-party reports: leaks are suppressed by scripts/lsan-suppressions.txt, races by the libraries named in
# scripts/tsan-suppressions.txt, and the summary counts what each entry let pass. Sanitizer builds keep the
# system's libraries loaded until exit (cmake/sanitizer/KeepLibrariesLoaded.c), so that a report at exit still
# names the library of every frame; leak detection is never switched off, and a report with a frame of the
# project's own code always fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=address
if [ "${1:-}" = "--thread" ]; then
  mode=thread
  shift
fi
jobs="${VELKOR_JOBS:-3}"
timeout="${VELKOR_TEST_TIMEOUT:-900}"

bash "$root/scripts/install-deps.sh"
# -O1 and line tables only build faster than -O2 -g, and the reports still name file and line.
flags=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
if [ "$mode" = thread ]; then
  build="${VELKOR_SANITIZE_BUILD_DIR:-$root/build-tsan}"
  cmake -S "$root" -B "$build" -G Ninja -DVELKOR_TSAN=ON "${flags[@]}" ${VELKOR_CMAKE_ARGS:-} >/dev/null
else
  build="${VELKOR_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  cmake -S "$root" -B "$build" -G Ninja -DVELKOR_SANITIZE=ON "${flags[@]}" ${VELKOR_CMAKE_ARGS:-} >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" ${VELKOR_SANITIZE_TARGETS:+--target $VELKOR_SANITIZE_TARGETS}

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# Reports go to files named after the program and process (log_path, log_exe_name), not to the test's stderr,
# which some tests compare. UBSan stops at its first report, as ASan does, so no fault hides behind later ones.
if [ "$mode" = thread ]; then
  # Every report is written and judged below, so that a race of the project's code cannot hide behind a library
  # on the other side of it (TSan's own suppressions match any frame of either access); a report does not change
  # the exit status (exitcode=0), so that a test's child does not fail for a third-party race.
  export TSAN_OPTIONS="log_path=$reports/tsan:log_exe_name=1:exitcode=0:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
  # The end-to-end run is left to the address build: it flies for minutes by the wall clock already.
  set -- -L '^(window|input|audio|core|app)$' -LE e2e "$@"
else
  export ASAN_OPTIONS="suppressions=$root/scripts/asan-suppressions.txt:log_path=$reports/asan:log_exe_name=1:detect_leaks=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  # A leak report does not change the exit status (exitcode=0): this script judges the reports itself (below).
  # The suppressions used are printed into the report file, for the summary.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=1:exitcode=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="suppressions=$root/scripts/ubsan-suppressions.txt:log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
fi
export VELKOR_NONINTERACTIVE=1

status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout "$timeout" "$@" || status=$?

python3 "$root/scripts/sanitizer_reports.py" "$mode" "$reports" "$root/scripts/tsan-suppressions.txt" || status=1
if [ "$status" -eq 0 ]; then
  echo "sanitize.sh: every test passed, no sanitizer report of the project's code"
else
  echo "sanitize.sh: FAILED (ctest and sanitizer reports above)" >&2
fi
exit "$status"
