#!/usr/bin/env bash
# Builds and runs every benchmark (never part of the tests), then times a clean build of the project on two cores.
# Extra arguments go to each benchmark program (for example --benchmark_filter=Fmt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="${VELKOR_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_BENCH=ON \
  -DVELKOR_BUILD_TESTS=OFF -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build"

for source in "$root"/bench/*.cpp; do
  name="$(basename "$source" .cpp)"
  echo "== $name"
  "$build/$name" "$@"
done

# Clean build of everything a user builds (engine, program, tests, examples) without ccache, on two cores.
echo "== clean build"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake -S "$root" -B "$scratch" -G Ninja >/dev/null
start=$(date +%s.%N)
CCACHE_DISABLE=1 taskset -c 0,1 cmake --build "$scratch" -j 2 >/dev/null
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "clean build on two cores: %.1f s\n", e - s }'
