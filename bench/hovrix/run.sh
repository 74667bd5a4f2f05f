#!/usr/bin/env bash
# The simulator's benchmarks in a Release build with benchmarks on: the flight step (headless), then the sprite
# loading on the OpenGL back end under Xvfb + llvmpipe on two cores (CORES, default 0,1).
#   bench/hovrix/run.sh            (uses DISPLAY, or starts a private Xvfb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${VELKOR_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_BENCH=ON \
  -DVELKOR_BUILD_TESTS=OFF -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j "${VELKOR_BENCH_JOBS:-3}" --target hovrix_flight_step hovrix_sprite_loading
SDL_AUDIODRIVER=dummy "$build/hovrix_flight_step" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
source "$root/bench/xvfb.sh"
cache="$(mktemp -d)"
trap 'bench_stop_xvfb; rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
bench_start_xvfb
taskset -c "${CORES:-0,1}" "$build/hovrix_sprite_loading"
