#!/usr/bin/env bash
# Where a finished build spent its time: step sums, costliest steps, cost per target and folder, header counts.
#   scripts/build-profile.sh [build-dir] [--top N] [--no-headers]      (build-dir defaults to build/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec python3 "$root/scripts/build_profile.py" "$@"
