#!/usr/bin/env bash
# Runs the simple-GUI benchmark under a private X server: bench/gui/run.sh [build folder] [frames]
set -eu
build="${1:-build}"
frames="${2:-600}"
SDL_AUDIODRIVER=dummy VELKOR_BENCH_FRAMES="$frames" exec bash "$(dirname "$0")/../../examples/run-in-xvfb.sh" "$build/gui_widgets"
