#!/usr/bin/env bash
# Configures and builds the project in build/ (or $VELKOR_BUILD_DIR). Shared by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELKOR_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja ${VELKOR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" "$@"
