#!/usr/bin/env bash
# Builds the sound tests with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/, as
# scripts/sanitize.sh configures it) and with ThreadSanitizer (build-tsan/), then runs every sound test under the
# first and, under the second, the ones where a device thread mixes while the engine thread works, SoundFont renders
# on many threads and the speech worker. Not part of CI:
# sanitizer builds are slow.
set -euo pipefail
cd "$(dirname "$0")/../../.."
jobs="${JOBS:-3}"
export VELKOR_NONINTERACTIVE=1 SDL_AUDIODRIVER=dummy

CCACHE_BASEDIR="$PWD/.." cmake -S . -B build-sanitize -G Ninja -DVELKOR_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
CCACHE_BASEDIR="$PWD/.." ninja -C build-sanitize -j"$jobs" test_audio
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0 ${ASAN_OPTIONS:-}" \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  build-sanitize/test_audio

CCACHE_BASEDIR="$PWD/.." cmake -S . -B build-tsan -G Ninja -DVELKOR_TSAN=ON -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
CCACHE_BASEDIR="$PWD/.." ninja -C build-tsan -j"$jobs" test_audio
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" \
  build-tsan/test_audio --gtest_filter='AudioDeviceThreads.*:AudioDevice.*:Mixer*:SoundFontThreads.*:TextToSpeech.*:SpeechSound.*'
