#!/usr/bin/env bash
# The video reader in a Release build with benchmarks on: bench/video/run.sh (one at a time on the machine:
# flock /tmp/velkor-bench.lock taskset -c 6,7 bench/video/run.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/bench/common.sh"
bench_configure
bench_build video_read
"$build/video_read" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
