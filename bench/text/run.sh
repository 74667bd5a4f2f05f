#!/usr/bin/env bash
# The bitmap text benchmark in a Release build with benchmarks on, under Xvfb + llvmpipe at 1280 x 720:
#   bench/text/run.sh            (uses DISPLAY, or starts a private Xvfb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${VELKOR_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_BENCH=ON \
  -DVELKOR_BUILD_TESTS=OFF -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j "${VELKOR_BENCH_JOBS:-3}" --target text_warm
# A private cache, so that the fonts the program extracts do not land in the user's.
source "$root/bench/xvfb.sh"
cache="$(mktemp -d)"
trap 'bench_stop_xvfb; rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache" SDL_AUDIODRIVER=dummy
bench_start_xvfb
"$build/text_warm"
