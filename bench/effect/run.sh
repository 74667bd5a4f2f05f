#!/usr/bin/env bash
# The effect group step in a Release build with benchmarks on: bench/effect/run.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/bench/common.sh"
bench_configure
bench_build effect_update
"$build/effect_update" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
