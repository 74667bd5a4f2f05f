#!/usr/bin/env bash
# The simulator's benchmarks in a Release build with benchmarks on: the flight step and the scene's frames (headless,
# the frames also under callgrind), then the sprite loading on the OpenGL back end under Xvfb + llvmpipe on two
# cores (CORES, default 0,1).
#   bench/hovrix/run.sh            (uses DISPLAY, or starts a private Xvfb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/bench/common.sh"
bench_configure
bench_build hovrix_flight_step hovrix_scene_frame hovrix_sprite_loading
SDL_AUDIODRIVER=dummy "$build/hovrix_flight_step" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
SDL_AUDIODRIVER=dummy "$build/hovrix_scene_frame"
if command -v valgrind >/dev/null; then
  profile="$(mktemp -d)"
  SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$profile/scene.out" \
    "$build/hovrix_scene_frame" >/dev/null 2>&1
  python3 "$here/callgrind_split.py" "$profile/scene.out.1" "$profile/scene.out.2"
  rm -rf "$profile"
fi
cache="$(mktemp -d)"
trap 'bench_stop_xvfb; rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
bench_start_xvfb
taskset -c "${CORES:-0,1}" "$build/hovrix_sprite_loading"
