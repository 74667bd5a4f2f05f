#!/usr/bin/env bash
# Frame pacing of the simulator on the OpenGL back end under Xvfb + llvmpipe, pinned to two cores (CORES, default
# 0,1), at 800 x 600 and 1280 x 720: a preloaded library stamps every buffer swap while the drone flies a scripted
# minute (keys held through xdotool once the title is done). Reference in the same run: the same set-up with the logo
# scene alone, for the same time. Prints the median and 99th-percentile swap interval of each and the aims: the
# flight's median within 1 % of the reference's, its p99 at most 1.05 x the reference's.
#   bench/hovrix/pacing.sh            (uses DISPLAY, or starts a private Xvfb; FLIGHT_SECONDS, default 60;
#                                      BENCH_BUILD=<folder> runs the programs of an existing build as it stands;
#                                      SIZES, default "800x600 1280x720"; KEEP=1 keeps the stamp files)
# Also printed per run, medians and p99s per frame: the swapping thread's CPU outside the swap, the swap's own wall
# time, and the process's CPU (llvmpipe's rasteriser threads included).
# Run under `taskset -c A,B`, the programs keep those two cores unless CORES names others; the X server runs there too,
# while the script itself moves to the other online cores (when there are any).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${FLIGHT_SECONDS:-60}"
# The logo and the title take about 7.5 s; stamps from then on count.
settle=9
source "$root/bench/common.sh"
if [[ -n "${BENCH_BUILD:-}" ]]; then
  bench_existing_build "$BENCH_BUILD"
else
  bench_configure
  bench_build hovrix hovrix_logo_only hovrix_framestamp
fi
CORES="${CORES:-$(bench_default_cores)}"
scratch="$(mktemp -d)"
finish() {
  bench_stop_xvfb
  if [[ "${KEEP:-0}" == 1 ]]; then echo "stamps kept in $scratch"; else rm -rf "$scratch"; fi
}
trap finish EXIT
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}" SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
bench_start_xvfb 1920x1080
# The server stays on the programs' cores; xdotool and the waits do not.
bench_move_harness_off "$CORES"

fly() { # holds the keys of a scripted flight until the time is up
  local end=$((SECONDS + seconds)) keys
  local moves=("Up w" "Right a" "Down s" "Left d" "Up Right" "Down Left")
  xdotool search --sync --onlyvisible --name "Hovrix" windowfocus >/dev/null 2>&1 || true
  while ((SECONDS < end)); do
    for keys in "${moves[@]}"; do
      ((SECONDS < end)) || break
      xdotool keydown $keys
      sleep 2
      xdotool keyup $keys
      sleep 0.5
    done
  done
}

run() { # program size: stamps the swaps of one run into $scratch/<program>-<size>.txt
  local program="$1" size="$2" dir="$scratch/$1-$2"
  mkdir -p "$dir"
  # The settings file is read beside the executable, so each run has its own copy.
  cp "$build/$program" "$dir/$program"
  printf '{"Screen Size": "Size%s"}' "$size" >"$dir/config.json"
  # exec, so that the kill below ends the program itself and no run goes on beside the next one.
  (cd "$dir" && FRAMESTAMP_OUT="$scratch/$program-$size.txt" LD_PRELOAD="$build/hovrix_framestamp.so" \
    exec taskset -c "$CORES" "./$program" >"$dir/log.txt" 2>&1) &
  local pid=$!
  # The window opens at the start-up size and takes the written one during the set-up; a loaded machine may take
  # many seconds to get there. A settings file that was not read shows here.
  local window="" geometry="" deadline=$((SECONDS + 90))
  while ((SECONDS < deadline)); do
    window="$(xdotool search --onlyvisible --name "Hovrix" 2>/dev/null | head -1 || true)"
    geometry=""
    if [[ -n "$window" ]]; then
      geometry="$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p' || true)"
    fi
    [[ "$geometry" == "$size" ]] && break
    sleep 0.5
  done
  echo "$program $size: window ${geometry:-not found}"
  [[ "$geometry" == "$size" ]] || echo "$program $size: the window is not at the written size" >&2
  sleep "$settle"
  if [[ "$program" == hovrix ]]; then fly; else sleep "$seconds"; fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

for size in ${SIZES:-800x600 1280x720}; do
  run hovrix "$size"
  run hovrix_logo_only "$size"
  python3 - "$scratch/hovrix-$size.txt" "$scratch/hovrix_logo_only-$size.txt" "$size" "$settle" "$seconds" <<'PY'
import sys
def percentiles(values):
    values = sorted(values)
    return values[len(values) // 2], values[int(0.99 * (len(values) - 1))]
def stats(path, settle, seconds):
    try:
        rows = [[int(v) for v in line.split()] for line in open(path) if line.strip()]
    except FileNotFoundError:
        # The preloaded stamp library did not load: the run's log says why.
        return None
    # The flight's (or the reference's) last seconds, up to the stop; a slow start does not move them.
    end = rows[-1][1] if rows else 0
    window = [r for r in rows if end - (seconds - 1) * 1e9 <= r[1] <= end]
    intervals = sorted((b[1] - a[1]) / 1e6 for a, b in zip(window, window[1:]))
    if not intervals:
        return None
    # Per frame: the thread's CPU from the last swap's end to this swap's start, the swap itself, the process.
    outside = percentiles((b[2] - a[3]) / 1e6 for a, b in zip(window, window[1:]))
    swap = percentiles((r[1] - r[0]) / 1e6 for r in window)
    process = percentiles((b[4] - a[4]) / 1e6 for a, b in zip(window, window[1:]))
    return intervals[len(intervals) // 2], intervals[int(0.99 * (len(intervals) - 1))], len(intervals), outside, \
        swap, process
flight = stats(sys.argv[1], float(sys.argv[4]), float(sys.argv[5]))
logo = stats(sys.argv[2], float(sys.argv[4]), float(sys.argv[5]))
size = sys.argv[3]
if not flight or not logo:
    print(f"{size}: no swaps stamped")
    sys.exit(0)
print(f"{size}: flight median {flight[0]:.2f} ms, p99 {flight[1]:.2f} ms ({flight[2]} swaps); "
      f"logo alone median {logo[0]:.2f} ms, p99 {logo[1]:.2f} ms ({logo[2]} swaps)")
print(f"{size}: median {flight[0] / logo[0]:.3f} of the reference (aim: within 1 %), "
      f"p99 {flight[1] / logo[1]:.3f} (aim: at most 1.05)")
for name, s in (("flight", flight), ("logo alone", logo)):
    print(f"{size}: {name}: engine thread CPU outside the swap {s[3][0]:.2f} / {s[3][1]:.2f} ms, "
          f"swap {s[4][0]:.2f} / {s[4][1]:.2f} ms, process CPU {s[5][0]:.2f} / {s[5][1]:.2f} ms (median / p99)")
PY
done
