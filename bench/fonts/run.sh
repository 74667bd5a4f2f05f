#!/usr/bin/env bash
# Runs the font benchmarks from a build made with -DVELKOR_BUILD_BENCH=ON: bench/fonts/run.sh [build folder].
set -euo pipefail
build="${1:-build}"
ninja -C "$build" -j"${JOBS:-3}" fonts_extract fonts_shaping fonts_outlines
cache="$(mktemp -d)"
trap 'rm -rf "$cache"' EXIT
XDG_CACHE_HOME="$cache" "$build/fonts_extract" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$build/fonts_shaping" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$build/fonts_outlines" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
