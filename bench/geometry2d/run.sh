#!/usr/bin/env bash
# Runs the 2D geometry benchmarks from a build made with -DVELKOR_BUILD_BENCH=ON: bench/geometry2d/run.sh [build folder].
set -euo pipefail
build="${1:-build}"
ninja -C "$build" -j"${JOBS:-3}" geometry2d_polygon
"$build/geometry2d_polygon" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
ninja -C "$build" -j"${JOBS:-3}" geometry2d_shape_pairs
"$build/geometry2d_shape_pairs" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
