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
cache="$(mktemp -d)"; xvfb=""; fifo=""
trap 'if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; fi; rm -rf "$cache" "$fifo"' EXIT
export XDG_CACHE_HOME="$cache"
if [[ -z "${DISPLAY:-}" ]]; then
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 6 -screen 0 1280x720x24 -nolisten tcp 6>"$fifo" &
  xvfb=$!
  read -r number <"$fifo"
  export DISPLAY=":$number"
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe VELKOR_NONINTERACTIVE=1
"$build/text_warm"
