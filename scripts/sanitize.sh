#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (-DVELKOR_SANITIZE=ON) in its own build
# folder and runs the whole test suite there; with --thread, builds with ThreadSanitizer (-DVELKOR_TSAN=ON) and
# runs the suites whose code runs on more than one thread (window, input, audio, core, app, script; not the
# end-to-end run), or those of the labels given with -L. Every sanitizer report goes to a file of its own, also one from a
# child process whose exit status a test does not look at; the run fails when a test fails or a report was written
# that is not a third-party library's own (see below). Not part of CI.
#
#   scripts/sanitize.sh [ctest arguments...]            for example: scripts/sanitize.sh -L text
#   scripts/sanitize.sh --thread [ctest arguments...]   for example: scripts/sanitize.sh --thread -L audio
#
#   VELKOR_SANITIZE_BUILD_DIR   build folder (default: build-sanitize, or build-tsan with --thread, beside build/)
#   VELKOR_JOBS                 compile jobs and tests run at once (default: 3)
#   VELKOR_TEST_TIMEOUT         seconds a test may take before ctest stops it (default: 900)
#   VELKOR_SANITIZE_TARGETS     build only these targets (space-separated: the programs of the tests asked for)
#   VELKOR_SANITIZE_BY_AREA=1   builds and runs one test area (label) at a time and removes its programs after it:
#                               an address-sanitized program is 150-200 MB, so that the whole suite's hundred need
#                               about 18 GB of disk at once; this way the largest area's do. Each label must run as
#                               many tests as the plain build (VELKOR_BUILD_DIR, default build/) lists for it, so
#                               that one must be built; a label that runs fewer fails the run
#   VELKOR_SANITIZE_LABELS      with VELKOR_SANITIZE_BY_AREA=1: only these labels (space-separated), in this order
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
by_area="${VELKOR_SANITIZE_BY_AREA:-0}"
plain="${VELKOR_BUILD_DIR:-$root/build}"
if [ "$by_area" = 1 ] && [ ! -f "$plain/CTestTestfile.cmake" ]; then
  echo "sanitize.sh: the by-area run counts each label's tests against the plain build, and $plain has none" >&2
  exit 1
fi
if [ -n "${VELKOR_SANITIZE_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$build" -j "$jobs" --target $VELKOR_SANITIZE_TARGETS
elif [ "$by_area" = 1 ]; then
  # The libraries now, each area's programs with its run below.
  cmake --build "$build" -j "$jobs" --target velkor hovrix_app
elif [ "$mode" = thread ]; then
  # Only the threaded suites run: their programs (each area's children and helpers are dependencies of its test
  # program) and the two programs core's plain tests start are all it needs.
  cmake --build "$build" -j "$jobs" --target test_window test_input test_audio test_core test_app test_script \
    core_global_handle example-hello example-script-run
else
  cmake --build "$build" -j "$jobs"
fi

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# Reports go to files named after the program and process (log_path, log_exe_name), not to the test's stderr,
# which some tests compare.
# shellcheck source=scripts/sanitizer-options.sh
source "$root/scripts/sanitizer-options.sh"
velkor_sanitizer_options "$mode" "$reports"
if [ "$mode" = thread ]; then
  # The end-to-end run is left to the address build: it flies for minutes by the wall clock already.
  # Asked for labels of its own (-L), the caller chooses the suites; ctest would need a test in both selections.
  if [ "$by_area" != 1 ] && [[ " $* " != *" -L "* ]]; then
    set -- -L '^(window|input|audio|core|app|script)$' -LE e2e "$@"
  fi
fi
export VELKOR_NONINTERACTIVE=1

status=0
if [ "$by_area" = 1 ]; then
  # Every area's label, then the other labels, so that every test runs once (the first of its labels here takes
  # it). A label's programs: its area's GoogleTest programs (their tests and labels are known once they are built)
  # and the files of the build folder its other tests name (children, examples), built with their dependencies and
  # removed after the run.
  if [ "$mode" = thread ]; then
    labels=(window input audio core app script)
    done_labels=(e2e)
  else
    mapfile -t labels < <({ for dir in "$root"/tests/engine/*/ "$root"/tests/app/; do basename "$dir"; done
      ctest --test-dir "$build" --print-labels | sed -n 's/^  *//p'; } | awk '!seen[$0]++')
    done_labels=()
  fi
  if [ -n "${VELKOR_SANITIZE_LABELS:-}" ]; then
    read -r -a labels <<<"$VELKOR_SANITIZE_LABELS"
  fi
  for label in "${labels[@]}"; do
    exclude=()
    if [ ${#done_labels[@]} -gt 0 ]; then
      exclude=(-LE "^($(IFS='|'; echo "${done_labels[*]}"))\$")
    fi
    selection=(-L "^${label}\$" "${exclude[@]}" "$@")
    # The plain build must hold every program of the label, or its count below would miss their tests.
    missing=0
    if [ -f "$plain/test-programs/$label.txt" ]; then
      while read -r program; do
        if [ -n "$program" ] && [ ! -f "$plain/$program" ]; then
          echo "sanitize.sh: label $label: the plain build $plain has no $program, so its tests are not counted" >&2
          missing=1
        fi
      done <"$plain/test-programs/$label.txt"
    fi
    listed=$(ctest --test-dir "$plain" -N "${selection[@]}" | sed -n 's/^Total Tests: //p')
    if [ "$missing" = 1 ]; then
      status=1
    elif [ "${listed:-0}" = 0 ]; then
      # Nothing of the label is asked for (the arguments may narrow the run to some labels).
      done_labels+=("$label")
      continue
    fi
    stamp="$build/.sanitize-area-stamp"
    touch "$stamp"
    # The area's GoogleTest programs, as the configure step lists them: a second one's tests are known only once
    # it is built, so that nothing else names it.
    programs=()
    if [ ! -f "$build/test-programs/$label.txt" ] && ninja -C "$build" -t query "test_$label" >/dev/null 2>&1; then
      programs=("test_$label")
    elif [ -f "$build/test-programs/$label.txt" ]; then
      mapfile -t programs < <(while read -r program; do
        [ -n "$program" ] && ninja -C "$build" -t query "$program" >/dev/null 2>&1 && echo "$program"; done \
        <"$build/test-programs/$label.txt")
    fi
    if [ ${#programs[@]} -gt 0 ]; then
      cmake --build "$build" -j "$jobs" --target "${programs[@]}" || status=1
    fi
    # Then the files of the build folder that the label's tests name (children, examples), with the plain build's
    # names too.
    mapfile -t named < <({ ctest --test-dir "$build" -N -V "${selection[@]}" | grep -oE "$build/[A-Za-z0-9_.+-]+"
      ctest --test-dir "$plain" -N -V "${selection[@]}" | grep -oE "$plain/[A-Za-z0-9_.+-]+" | sed "s|^$plain/|$build/|"
    } | sort -u | while read -r file; do
        [ "$(dirname "$file")" = "$build" ] && ninja -C "$build" -t query "$(basename "$file")" >/dev/null 2>&1 &&
          basename "$file"
      done)
    if [ ${#named[@]} -gt 0 ]; then
      cmake --build "$build" -j "$jobs" --target "${named[@]}" || status=1
    fi
    echo "sanitize.sh: label $label ($(printf '%s\n' "${programs[@]}" "${named[@]}" | sort -u | grep -c .) programs)"
    log="$build/.sanitize-area-log"
    ctest --test-dir "$build" --output-on-failure --no-tests=ignore -j "$jobs" --timeout "$timeout" "${selection[@]}" |
      tee "$log" || status=1
    # Every test the plain build lists for the label must have run here.
    ran=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\)$/\1/p' "$log" | tail -n 1)
    if [ "${ran:-0}" -lt "${listed:-0}" ]; then
      echo "sanitize.sh: label $label ran ${ran:-0} tests where the plain build $plain lists ${listed:-0}" >&2
      status=1
    fi
    rm -f "$log"
    find "$build" -maxdepth 1 -type f -newer "$stamp" \( -perm -u+x -o -name '*.so' \) -delete
    done_labels+=("$label")
  done
else
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout "$timeout" "$@" || status=$?
fi

python3 "$root/scripts/sanitizer_reports.py" "$mode" "$reports" "$root/scripts/tsan-suppressions.txt" || status=1
if [ "$status" -eq 0 ]; then
  echo "sanitize.sh: every test passed, no sanitizer report of the project's code"
else
  echo "sanitize.sh: FAILED (ctest and sanitizer reports above)" >&2
fi
exit "$status"
