#!/usr/bin/env bash
# Builds the Direct3D 11 layer's and back end's tests with ThreadSanitizer in build-tsan/ and runs the ones that use
# the layer from several threads: creations queued for the home thread, foreign releases, the start-up task's
# borrowed context, eight asset threads against a drawing home thread, and the back end's engine, whose second
# start-up stage runs as a task and whose texture component takes asset threads. Not part of CI: ThreadSanitizer
# builds are slow.
# LP_NUM_THREADS=0 keeps llvmpipe's own rasterizer threads out of the report.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${JOBS:-3}"
CCACHE_BASEDIR="$PWD/.." cmake -S . -B build-tsan -G Ninja -DVELKOR_TSAN=ON -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
CCACHE_BASEDIR="$PWD/.." ninja -C build-tsan -j"$jobs" test_d3d11layer_context test_d3d11_engine
tests="D3D11LayerContext.AnotherThreadsCreationIsQueuedForTheHomeThread:D3D11LayerContext.AForeignReleaseQueuesItsDeletion"
tests+=":D3D11LayerContext.EightThreadsCreateTexturesWhileTheHomeThreadDrawsAndPresents"
tests+=":D3D11LayerQueue.AStartUpTaskBorrowsTheContextUntilTheHomeThreadTakesIt"
LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" VELKOR_NONINTERACTIVE=1 \
	build-tsan/test_d3d11layer_context --gtest_filter="$tests"
LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" VELKOR_NONINTERACTIVE=1 SDL_AUDIODRIVER=dummy \
	XDG_CACHE_HOME="$PWD/build-tsan/tests/d3d11/cache-tsan" \
	build-tsan/test_d3d11_engine --gtest_filter="D3D11Threads.*"
# A process of its own: its first test looks at the engine's start.
LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" VELKOR_NONINTERACTIVE=1 SDL_AUDIODRIVER=dummy \
	XDG_CACHE_HOME="$PWD/build-tsan/tests/d3d11/cache-tsan" \
	build-tsan/test_d3d11_engine --gtest_filter="D3D11Renderer.*"
