#!/usr/bin/env bash
# The engine's 2D rendering against an earlier build of itself, in one run: each row runs the two programs one after
# the other, RENDER2D_REPEATS times (default 5), and prints the median of the paired ratios (after / before) with
# their range, against the aim of 1.03. Callgrind then counts each program's own instructions per 32 x 32 sprite, as
# run.sh does.
#   bench/render2d/compare.sh BEFORE_BUILD [AFTER_BUILD]
# Both folders hold a build-bench style build of render2d_velkor (AFTER_BUILD defaults to build-bench, made here).
# Pin the programs with RENDER2D_CORES (a taskset list, default: no pinning); RENDER2D_NO_CALLGRIND=1 skips callgrind.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
repeats="${RENDER2D_REPEATS:-5}"
[[ $# -ge 1 ]] || { echo "usage: $0 BEFORE_BUILD [AFTER_BUILD]" >&2; exit 2; }

source "$root/bench/common.sh"
bench_existing_build "$1"
before="$build"
if [[ $# -ge 2 ]]; then
  bench_existing_build "$2"
else
  bench_configure
  bench_build render2d_velkor
fi
after="$build"
for dir in "$before" "$after"; do
  [[ -x "$dir/render2d_velkor" ]] || { echo "no render2d_velkor in $dir" >&2; exit 1; }
done

pin=()
if [[ -n "${RENDER2D_CORES:-}" ]]; then
  pin=(taskset -c "$RENDER2D_CORES")
  bench_move_harness_off "$RENDER2D_CORES"
fi
trap bench_stop_xvfb EXIT
bench_start_xvfb

run() { # build scene count filter: one frame-time median, or "failed"
  local line
  line="$(RENDER2D_SCENE="$2" RENDER2D_COUNT="$3" RENDER2D_SAMPLES=0 RENDER2D_FILTER="$4" timeout 900 \
    "${pin[@]}" "$1/render2d_velkor" 2>/dev/null | grep '^RESULT' || true)"
  if [[ -z "$line" ]]; then echo failed; else echo "${line##*median_ms=}"; fi
}

rows=("empty 1 linear" "sprites32 10000 linear" "sprites32 50000 linear" "sprites4 50000 linear"
  "shapes 10000 none" "shapes 50000 none")
printf "%-22s %-8s %-10s %-10s %s\n" "scene" "filter" "before ms" "after ms" "after / before (median of pairs, range)"
for row in "${rows[@]}"; do
  read -r scene count filter <<<"$row"
  # The empty frame is the one-sprite scene: the frame's own cost.
  program_scene="$scene"; [[ "$scene" == empty ]] && program_scene=sprites32
  ratios=(); bs=(); as=()
  for ((i = 0; i < repeats; ++i)); do
    # Alternate which program goes first, so that a drift of the machine falls on both.
    if ((i % 2 == 0)); then
      b="$(run "$before" "$program_scene" "$count" "$filter")"; a="$(run "$after" "$program_scene" "$count" "$filter")"
    else
      a="$(run "$after" "$program_scene" "$count" "$filter")"; b="$(run "$before" "$program_scene" "$count" "$filter")"
    fi
    if [[ "$a" == failed || "$b" == failed ]]; then ratios=(failed); break; fi
    bs+=("$b"); as+=("$a"); ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
  done
  if [[ "${ratios[0]}" == failed ]]; then
    printf "%-22s %-8s failed\n" "$scene $count" "$filter"; continue
  fi
  med() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
  range="$(printf '%s\n' "${ratios[@]}" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f-%.3f", lo, hi }')"
  r="$(med "${ratios[@]}")"
  verdict="$(awk -v r="$r" 'BEGIN { print (r <= 1.03) ? "meets 1.03" : "misses 1.03" }')"
  printf "%-22s %-8s %-10s %-10s %s (%s) %s\n" "$scene $count" "$filter" "$(med "${bs[@]}")" "$(med "${as[@]}")" \
    "$r" "$range" "$verdict"
done

if [[ -z "${RENDER2D_NO_CALLGRIND:-}" ]] && command -v valgrind >/dev/null; then
  count="${RENDER2D_CALLGRIND_COUNT:-2000}"
  scratch="$(mktemp -d)"
  own() { # build scene count frames: the program's own Ir over the run, summed over its threads
    local out="$scratch/$(basename "$1")-$2-$3-$4.out" file total=0 n
    RENDER2D_SCENE="$2" RENDER2D_COUNT="$3" RENDER2D_FRAMES="$4" LP_NUM_THREADS=0 \
      valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out" "$1/render2d_velkor" \
      >/dev/null 2>&1 || true
    if [[ ! -s "$out-01" ]]; then echo failed; return; fi
    for file in "$out"-[0-9]*; do
      n="$(python3 "$here/callgrind_objects.py" "$file" --own render2d_velkor \
        --not-own-fn '^Main\(\)$|render2d::|^vlk::detail::Mixer::' | awk '/^OWN_TOTAL/ { print $2 }')"
      total=$((total + ${n:-0}))
    done
    echo "$total"
  }
  echo
  echo "callgrind: own instructions per 32x32 sprite (4 frames of $count sprites minus 4 of 1)"
  declare -A item
  for side in before after; do
    dir="$before"; [[ "$side" == after ]] && dir="$after"
    one="$(own "$dir" sprites32 1 4)"; many="$(own "$dir" sprites32 "$count" 4)"
    if [[ "$one" == failed || "$many" == failed ]]; then item[$side]=failed; else
      item[$side]="$(awk -v a="$one" -v m="$many" -v n="$count" 'BEGIN { printf "%.1f", (m - a) / (4 * (n - 1)) }')"
    fi
    echo "== $side: ${item[$side]} Ir per sprite"
  done
  if [[ "${item[before]}" != failed && "${item[after]}" != failed ]]; then
    awk -v b="${item[before]}" -v a="${item[after]}" \
      'BEGIN { printf "per sprite: %.3f of before (aim <= 1)\n", a / b }'
  fi
  rm -rf "$scratch"
fi
