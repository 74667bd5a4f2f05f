#!/usr/bin/env bash
# Installs what is missing, builds, and runs Hovrix. Extra arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/configure.sh" --target hovrix
build="${VELKOR_BUILD_DIR:-$root/build}"
exec "$build/hovrix" "$@"
