#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (-DVELKOR_SANITIZE=ON) in its own build
# folder and runs the whole test suite there. Every sanitizer report goes to a file of its own, also one from a
# child process whose exit status a test does not look at; the run fails when a test fails or a report was written
# (see below for the one kind of leak report that is let pass). Leaks of third-party libraries are suppressed by
# scripts/lsan-suppressions.txt. Not part of CI.
#
#   scripts/sanitize.sh [ctest arguments...]      for example: scripts/sanitize.sh -L text
#
#   VELKOR_SANITIZE_BUILD_DIR   build folder (default: build-sanitize beside build/)
#   VELKOR_JOBS                 compile jobs and tests run at once (default: 3)
#   VELKOR_TEST_TIMEOUT         seconds a test may take before ctest stops it (default: 900)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELKOR_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
jobs="${VELKOR_JOBS:-3}"
timeout="${VELKOR_TEST_TIMEOUT:-900}"

bash "$root/scripts/install-deps.sh"
# -O1 and line tables only build faster than -O2 -g, and the reports still name file and line.
cmake -S "$root" -B "$build" -G Ninja -DVELKOR_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  ${VELKOR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# Reports go to files named after the program and process (log_path, log_exe_name), not to the test's stderr,
# which some tests compare. UBSan stops at its first report, as ASan does, so no fault hides behind later ones.
export ASAN_OPTIONS="suppressions=$root/scripts/asan-suppressions.txt:log_path=$reports/asan:log_exe_name=1:detect_leaks=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# A leak report does not change the exit status (exitcode=0): this script judges the reports itself (below).
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0:exitcode=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="suppressions=$root/scripts/ubsan-suppressions.txt:log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export VELKOR_NONINTERACTIVE=1

status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout "$timeout" "$@" || status=$?

# Every report fails the run, except leak reports that hold only indirect leaks outside the project's code: the
# blocks that a suppressed third-party leak (SDL's D-Bus state, above all) still points to. Their stacks cannot be
# suppressed by name, since libdbus is unloaded by SDL_Quit before the leak check and its frames lose their names.
python3 - "$reports" <<'PY' || status=1
import re
import sys
from pathlib import Path

ours = re.compile(r"\b(src/engine|src/app|tests|examples|bench|fuzz)/")
bad, tolerated = [], 0
for path in sorted(Path(sys.argv[1]).iterdir()):
    text = path.read_text(errors="replace")
    if "ERROR: LeakSanitizer" not in text or re.search(r"ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error", text):
        bad.append((path, text))
        continue
    blocks = re.split(r"\n(?=(?:Direct|Indirect) leak of )", text)[1:]
    if any(b.startswith("Direct") or ours.search(b) for b in blocks):
        bad.append((path, text))
    else:
        tolerated += 1
for path, text in bad:
    print(f"==== {path.name}\n{text}", file=sys.stderr)
if tolerated:
    print(f"sanitize.sh: {tolerated} process(es) with third-party indirect leaks only (not counted)")
if bad:
    print(f"sanitize.sh: {len(bad)} sanitizer report(s) in {sys.argv[1]}", file=sys.stderr)
    sys.exit(1)
PY
if [ "$status" -eq 0 ]; then
  echo "sanitize.sh: every test passed, no sanitizer report"
else
  echo "sanitize.sh: FAILED (ctest and sanitizer reports above)" >&2
fi
exit "$status"
