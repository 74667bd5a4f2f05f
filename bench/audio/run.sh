#!/usr/bin/env bash
# Runs the sound benchmarks from a build made with -DVELKOR_BUILD_BENCH=ON: bench/audio/run.sh [build folder].
# The mixer runs on one core (CORE, default 2), the compressed decodes and streams on two (CORES, default 2,3).
set -euo pipefail
build="${1:-build}"
ninja -C "$build" -j"${JOBS:-3}" audio_mixer audio_sdl_reference audio_compressed_decode audio_compressed_stream \
  audio_soundfont audio_speech \
  audio_bus_filters audio_fft
if [ -x "$build/audio_wave" ] || ninja -C "$build" -j"${JOBS:-3}" audio_wave; then
  "$build/audio_wave" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
taskset -c "${CORE:-2}" "$build/audio_sdl_reference"
taskset -c "${CORE:-2}" "$build/audio_mixer"
uptime
taskset -c "${CORES:-2,3}" "$build/audio_compressed_decode" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
taskset -c "${CORES:-2,3}" "$build/audio_compressed_stream"
taskset -c "${CORE:-2}" "$build/audio_soundfont" "$build/bench-audio/bench_60s.mid"
taskset -c "${CORE:-2}" "$build/audio_speech"
taskset -c "${CORES:-2,3}" "$build/audio_bus_filters"
taskset -c "${CORES:-2,3}" "$build/audio_fft" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
