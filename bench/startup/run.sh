#!/usr/bin/env bash
# Start-up and memory of the engine's programs against an SFML 2.5 program with the same window (800 x 600,
# 4 samples), under Xvfb + llvmpipe, pinned to two cores (CORES, default the caller's two, else 0,1).
#   bench/startup/run.sh [start]   paired runs (REPEATS rounds, default 10, each round every program once, in turn):
#                                  example-shapes' program to its sixth frame, its SFML twin the same, and Hovrix to
#                                  its first present. Prints the time and CPU to the first present, page faults,
#                                  VmHWM, the run to its end and peak memory, medians (min-max) and ratios against
#                                  the twin; then the shared objects each program maps, the dynamic loader's share
#                                  (LD_DEBUG=statistics) and where the memory is at exit (smaps).
#   bench/startup/run.sh flight    Hovrix at 800 x 600 flying a scripted FLIGHT_SECONDS (default 60, keys held as in
#                                  bench/hovrix/pacing.sh): VmHWM every 10 s, smaps at the end, and each thread's
#                                  run time over one second in the middle (which thread runs while which waits).
# BENCH_BUILD=<folder> runs the programs of an existing build as it stands; otherwise build-bench is configured
# and built. BEFORE_BUILD=<folder> (start only) adds that folder's example-shapes and Hovrix, as "<name>@before",
# to every round, so that a change is measured against the programs before it in the same sitting. KEEP=1 keeps
# the scratch folder. The script itself moves off the programs' cores.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
mode="${1:-start}"
repeats="${REPEATS:-10}"
seconds="${FLIGHT_SECONDS:-60}"
source "$root/bench/common.sh"
if [[ -n "${BENCH_BUILD:-}" ]]; then
  bench_existing_build "$BENCH_BUILD"
else
  bench_configure
  targets=(startup_shapes hovrix startup_stamp startup_launch hovrix_framestamp)
  if grep -q "startup_shapes_sfml" "$build/build.ninja"; then targets+=(startup_shapes_sfml); fi
  bench_build "${targets[@]}"
fi
CORES="${CORES:-$(bench_default_cores)}"
scratch="$(mktemp -d)"
finish() {
  bench_stop_xvfb
  if [[ "${KEEP:-0}" == 1 ]]; then echo "kept in $scratch"; else rm -rf "$scratch"; fi
}
trap finish EXIT
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}" SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$scratch/cache" \
  XDG_CONFIG_HOME="$scratch/config" STARTUP_LAUNCH="$build/startup_launch"
bench_start_xvfb 1920x1080
bench_move_harness_off "$CORES"
echo "load: $(uptime)"

# place <label>: a copy of the program the label names (<program> from the build, <program>@before from
# BEFORE_BUILD) in the label's own folder, Hovrix with its settings file for 800 x 600.
place() {
  local program="${1%@before}" from="$build"
  [[ "$1" == *@before ]] && from="$BEFORE_BUILD"
  mkdir -p "$scratch/$1"
  cp "$from/$program" "$scratch/$1/$program"
  if [[ "$program" == hovrix ]]; then printf '{"Screen Size": "Size800x600"}' >"$scratch/$1/config.json"; fi
}
# once <program> <folder> <run> [environment...]: one run, its stamp in <folder>/run-<run>.txt.
once() {
  local program="$1" dir="$2" out="$2/run-$3.txt"
  shift 3
  rm -f "$out"
  (cd "$dir" && env STARTSTAMP_OUT="$out" STARTSTAMP_PRELOAD="$build/startup_stamp.so" "$@" \
    taskset -c "$CORES" python3 "$here/startup.py" exec "$out" -- "./$program" >"$dir/log-$(basename "$out").txt" 2>&1) ||
    echo "$program: run failed (see $dir)" >&2
}

programs=(startup_shapes hovrix)
[[ -n "${BEFORE_BUILD:-}" && "$mode" == start ]] && programs=(startup_shapes@before startup_shapes hovrix@before hovrix)
[[ -x "$build/startup_shapes_sfml" ]] && programs=(startup_shapes_sfml "${programs[@]}")
for program in "${programs[@]}"; do place "$program"; done
# Written back now, so that the copies' pages are not counted as dirty.
sync

if [[ "$mode" == start ]]; then
  # Round "warm" is not counted: the first start of an engine program unpacks the engine fonts into the cache.
  for ((i = -1; i < repeats; ++i)); do
    run="$i"
    ((i >= 0)) || run=warm
    for label in "${programs[@]}"; do
      if [[ "$label" == hovrix* ]]; then
        # The first present is what counts; the program ends right after it.
        once "${label%@before}" "$scratch/$label" "$run" STARTSTAMP_EXIT_AFTER=1
      else
        once "${label%@before}" "$scratch/$label" "$run" VELKOR_NONINTERACTIVE=1
      fi
    done
  done
  echo "load: $(uptime)"
  folders=()
  for program in "${programs[@]}"; do folders+=("$scratch/$program"); done
  python3 "$here/startup.py" summary "${folders[@]}"
  for label in "${programs[@]}"; do
    program="${label%@before}"
    echo "== $label: shared objects at the first present"
    python3 "$here/startup.py" objects "$scratch/$label/run-0.txt.maps" | xargs -n1 basename | sort | tr '\n' ' '
    echo
    # The loader's own account of the program's start (taskset's is the smaller file), in processor cycles.
    (cd "$scratch/$label" && LD_DEBUG=statistics LD_DEBUG_OUTPUT="$scratch/$label/ld" VELKOR_NONINTERACTIVE=1 \
      STARTSTAMP_EXIT_AFTER=1 LD_PRELOAD="$build/startup_stamp.so" taskset -c "$CORES" "./$program" >/dev/null 2>&1) ||
      true
    # shellcheck disable=SC2012
    ld="$(ls -S "$scratch/$label"/ld.* 2>/dev/null | head -1)"
    [[ -n "$ld" ]] && grep -E "total startup time|time needed for relocation|number of relocations:" "$ld" |
      sed 's/^ *[0-9]*: *//' | head -3
    echo "== $label: memory at the end of the run"
    python3 "$here/startup.py" smaps "$scratch/$label/run-0.txt.smaps"
  done
elif [[ "$mode" == flight ]]; then
  dir="$scratch/hovrix"
  stamps="$scratch/swaps.txt"
  (cd "$dir" && FRAMESTAMP_OUT="$stamps" STARTSTAMP_OUT="$dir/flight.txt" \
    LD_PRELOAD="$build/startup_stamp.so:$build/hovrix_framestamp.so" exec taskset -c "$CORES" ./hovrix \
    >"$dir/log.txt" 2>&1) &
  pid=$!
  window=""
  for ((t = 0; t < 180; ++t)); do
    window="$(xdotool search --onlyvisible --name "Hovrix" 2>/dev/null | head -1 || true)"
    [[ -z "$window" ]] || break
    sleep 0.5
  done
  # The logo and the title take about 7.5 s.
  sleep 9
  xdotool search --sync --onlyvisible --name "Hovrix" windowfocus >/dev/null 2>&1 || true
  moves=("Up w" "Right a" "Down s" "Left d" "Up Right" "Down Left")
  end=$((SECONDS + seconds))
  sampled=0
  echo "VmHWM / VmRSS during the flight (MiB):"
  while ((SECONDS < end)); do
    for keys in "${moves[@]}"; do
      ((SECONDS < end)) || break
      xdotool keydown $keys
      if ((sampled == 0 && SECONDS + seconds / 2 >= end)); then
        sampled=1
        python3 "$here/startup.py" timeline "$pid" 1 "$stamps" >"$scratch/timeline.txt"
      fi
      sleep 2
      xdotool keyup $keys
      awk '/VmHWM|VmRSS/ { printf "%s %.1f  ", $1, $2 / 1024 } END { print "" }' "/proc/$pid/status"
      sleep 0.5
    done
  done
  cp "/proc/$pid/smaps" "$scratch/flight.smaps"
  awk '/VmHWM/ { printf "at the end: VmHWM %.1f MiB\n", $2 / 1024 }' "/proc/$pid/status"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "load: $(uptime)"
  cat "$scratch/timeline.txt"
  echo "== hovrix: memory at the end of the flight"
  python3 "$here/startup.py" smaps "$scratch/flight.smaps" 16
else
  echo "usage: $0 [start|flight]" >&2
  exit 2
fi
