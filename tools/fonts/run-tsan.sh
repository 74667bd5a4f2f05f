#!/usr/bin/env bash
# Builds the font tests with ThreadSanitizer in build-tsan/ and runs the ones that work on several threads: faces
# sharing one FreeType library, and writers on the print overlay while it draws. Not part of CI: ThreadSanitizer
# builds are slow.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${JOBS:-3}"
CCACHE_BASEDIR="$PWD/.." cmake -S . -B build-tsan -G Ninja -DVELKOR_TSAN=ON -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
CCACHE_BASEDIR="$PWD/.." ninja -C build-tsan -j"$jobs" test_font
tests="FontFaceRecord.RecordsOpenAndCloseOnManyThreadsOverOneLibrary:PrintOverlay.ConcurrentWritersLoseAndTearNothing"
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" VELKOR_NONINTERACTIVE=1 build-tsan/test_font --gtest_filter="$tests"
