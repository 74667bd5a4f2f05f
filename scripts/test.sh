#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test. Extra arguments go to ctest (e.g. -L text).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/configure.sh"
build="${VELKOR_BUILD_DIR:-$root/build}"
export VELKOR_NONINTERACTIVE=1
if [ $# -gt 0 ]; then
  exec ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
fi
# The whole simulator end to end follows the program's real pace (its beeps, its flight in wind), so on a busy
# machine it may miss once; it gets a second run of its own, every other test one.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" -LE e2e
ctest --test-dir "$build" --output-on-failure --no-tests=error -L e2e --repeat until-pass:2
