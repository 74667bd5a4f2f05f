#!/usr/bin/env bash
# Builds the font tests with ThreadSanitizer in build-tsan/ and runs the ones that share one FreeType library
# between threads. Not part of CI: ThreadSanitizer builds are slow.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${JOBS:-3}"
CCACHE_BASEDIR="$PWD/.." cmake -S . -B build-tsan -G Ninja -DVELKOR_TSAN=ON -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
CCACHE_BASEDIR="$PWD/.." ninja -C build-tsan -j"$jobs" test_font
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" VELKOR_NONINTERACTIVE=1 \
  build-tsan/test_font --gtest_filter='FontFaceRecord.RecordsOpenAndCloseOnManyThreadsOverOneLibrary'
