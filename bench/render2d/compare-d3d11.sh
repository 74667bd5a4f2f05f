#!/usr/bin/env bash
# The engine on the Direct3D 11 back end against the OpenGL one, for an earlier build and this one in one run: each
# row runs the OpenGL program, the earlier Direct3D 11 program and this one's, one after the other and in turn
# RENDER2D_REPEATS times (default 5), and prints each program's median frame time with its range (min-max) and the
# two d3d11 / OpenGL ratios of the medians (aim <= 1.05), with the process's CPU time per frame beside each.
#   bench/render2d/compare-d3d11.sh BEFORE_BUILD [AFTER_BUILD]
# Both folders hold a build-bench style build (BEFORE_BUILD needs render2d_velkor_d3d11; AFTER_BUILD, default
# build-bench made here, both programs). Pin with RENDER2D_CORES (a taskset list, default: no pinning); RENDER2D_ROWS
# picks rows ("scene:count:filter ...", default every engine row of run.sh).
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
  bench_build render2d_velkor render2d_velkor_d3d11
fi
after="$build"
[[ -x "$before/render2d_velkor_d3d11" ]] || { echo "no render2d_velkor_d3d11 in $before" >&2; exit 1; }
for program in render2d_velkor render2d_velkor_d3d11; do
  [[ -x "$after/$program" ]] || { echo "no $program in $after" >&2; exit 1; }
done

pin=()
if [[ -n "${RENDER2D_CORES:-}" ]]; then
  pin=(taskset -c "$RENDER2D_CORES")
  bench_move_harness_off "$RENDER2D_CORES"
fi
trap bench_stop_xvfb EXIT
bench_start_xvfb
command -v perf >/dev/null || { echo "perf (Debian's linux-perf) counts the CPU time" >&2; exit 1; }
stat="$(mktemp)"
trap 'rm -f "$stat"; bench_stop_xvfb' EXIT

frames_for() { # count: the frames of a run, fewer for the large rows so that a repeat stays short
  if (($1 <= 1000)); then echo 100; elif (($1 <= 10000)); then echo 60; else echo 30; fi
}
run() { # binary scene count filter frames: "frame-time median, CPU ms per frame", or "failed"
  local line cpu
  line="$(RENDER2D_SCENE="$2" RENDER2D_COUNT="$3" RENDER2D_SAMPLES=0 RENDER2D_FILTER="$4" RENDER2D_FRAMES="$5" \
    timeout 900 perf stat -x, -e task-clock -o "$stat" "${pin[@]}" "$1" 2>/dev/null | grep '^RESULT' || true)"
  if [[ -z "$line" ]]; then echo failed; return; fi
  cpu="$(awk -F, -v f="$5" '/task-clock/ { printf "%.2f", $1 / f }' "$stat")"
  line="${line##*median_ms=}"
  echo "${line%% *} ${cpu:-0}"
}
med() { # "median (min-max)" of the numbers given
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    printf "%.1f (%.1f-%.1f)", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[1], v[NR] }'
}

rows="${RENDER2D_ROWS:-sprites32:1:linear sprites32:1:nearest sprites32:1000:linear sprites32:1000:nearest
  sprites32:10000:linear sprites32:10000:nearest sprites32:50000:linear sprites32:50000:nearest sprites4:10000:linear
  sprites4:10000:nearest sprites4:50000:linear sprites4:50000:nearest shapes:10000:none shapes:50000:none}"
programs=("$after/render2d_velkor" "$before/render2d_velkor_d3d11" "$after/render2d_velkor_d3d11")
names=(OpenGL "d3d11 before" "d3d11 after")
printf "%-24s %-22s %-22s %-22s %s\n" "row" "OpenGL ms" "d3d11 before ms" "d3d11 after ms" \
  "d3d11 / OpenGL, before -> after (aim <= 1.05); CPU ms a frame"
for row in $rows; do
  IFS=: read -r scene count filter <<<"$row"
  frames="$(frames_for "$count")"
  declare -A times=() cpus=()
  failed=""
  for ((i = 0; i < repeats; ++i)); do
    # Each repeat starts with the next program, so that a drift of the machine falls on all three.
    for ((j = 0; j < ${#programs[@]}; ++j)); do
      k=$(((i + j) % ${#programs[@]}))
      read -r t c <<<"$(run "${programs[$k]}" "$scene" "$count" "$filter" "$frames")"
      if [[ "$t" == failed ]]; then failed="${names[$k]}"; break 2; fi
      times[$k]="${times[$k]:-} $t"; cpus[$k]="${cpus[$k]:-} $c"
    done
  done
  if [[ -n "$failed" ]]; then
    printf "%-24s failed (%s)\n" "$scene $count $filter" "$failed"; unset times cpus; continue
  fi
  summary=(); medians=(); cpu=()
  for k in 0 1 2; do
    # shellcheck disable=SC2086
    summary[$k]="$(med ${times[$k]})"; medians[$k]="${summary[$k]%% *}"; cpu[$k]="$(med ${cpus[$k]})"
  done
  ratios="$(awk -v g="${medians[0]}" -v b="${medians[1]}" -v a="${medians[2]}" \
    'BEGIN { printf "%.2f -> %.2f%s", b / g, a / g, (a / g <= 1.05) ? "" : " (missed)" }')"
  printf "%-24s %-22s %-22s %-22s %s; CPU %s / %s / %s\n" "$scene $count $filter" "${summary[0]}" "${summary[1]}" \
    "${summary[2]}" "$ratios" "${cpu[0]%% *}" "${cpu[1]%% *}" "${cpu[2]%% *}"
  unset times cpus
done
