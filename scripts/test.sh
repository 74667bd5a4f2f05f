#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test. Extra arguments go to ctest (e.g. -L text).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/configure.sh"
build="${VELKOR_BUILD_DIR:-$root/build}"
export VELKOR_NONINTERACTIVE=1
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
