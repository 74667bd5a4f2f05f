#!/usr/bin/env bash
# Runs the sound benchmarks from a build made with -DVELKOR_BUILD_BENCH=ON: bench/audio/run.sh [build folder].
# The mixer runs on one core (CORE, default 2).
set -euo pipefail
build="${1:-build}"
ninja -C "$build" -j"${JOBS:-3}" audio_mixer audio_sdl_reference audio_soundfont audio_speech
if [ -x "$build/audio_wave" ] || ninja -C "$build" -j"${JOBS:-3}" audio_wave; then
  "$build/audio_wave" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
taskset -c "${CORE:-2}" "$build/audio_sdl_reference"
taskset -c "${CORE:-2}" "$build/audio_mixer"
uptime
taskset -c "${CORE:-2}" "$build/audio_soundfont" "$build/bench-audio/bench_60s.mid"
taskset -c "${CORE:-2}" "$build/audio_speech"
