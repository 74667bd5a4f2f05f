#!/usr/bin/env bash
# Builds the Direct3D 11 layer's and back end's tests with ThreadSanitizer in build-tsan/ and runs the ones that use
# the layer from several threads: creations queued for the home thread, foreign releases, the start-up task's
# borrowed context, eight asset threads against a drawing home thread, and the back end's engine, whose second
# start-up stage runs as a task and whose texture component takes asset threads. Not part of CI: ThreadSanitizer
# builds are slow. Reports are judged as scripts/sanitize.sh --thread judges them: a race with the project's code at
# the top of an access fails the run, one inside a library that scripts/tsan-suppressions.txt names passes.
# LP_NUM_THREADS=0 keeps llvmpipe's own rasterizer threads out of the report.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
jobs="${JOBS:-3}"
build="${VELKOR_TSAN_BUILD_DIR:-$root/build-tsan}"
CCACHE_BASEDIR="$root/.." cmake -S . -B "$build" -G Ninja -DVELKOR_TSAN=ON -DVELKOR_BUILD_EXAMPLES=OFF \
	"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
CCACHE_BASEDIR="$root/.." ninja -C "$build" -j"$jobs" test_d3d11layer_context test_d3d11_engine
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export LP_NUM_THREADS=0 VELKOR_NONINTERACTIVE=1 SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="log_path=$reports/tsan:log_exe_name=1:exitcode=0:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
status=0
tests="D3D11LayerContext.AnotherThreadsCreationIsQueuedForTheHomeThread:D3D11LayerContext.AForeignReleaseQueuesItsDeletion"
tests+=":D3D11LayerContext.EightThreadsCreateTexturesWhileTheHomeThreadDrawsAndPresents"
tests+=":D3D11LayerQueue.AStartUpTaskBorrowsTheContextUntilTheHomeThreadTakesIt"
"$build/test_d3d11layer_context" --gtest_filter="$tests" || status=1
# The engine's start is looked at by the first test of a process: each suite in a process of its own.
for suite in D3D11Threads D3D11Renderer D3D11Textures; do
	XDG_CACHE_HOME="$build/tests/d3d11/cache-tsan-$suite" "$build/test_d3d11_engine" --gtest_filter="$suite.*" ||
		status=1
done
python3 "$root/scripts/sanitizer_reports.py" thread "$reports" "$root/scripts/tsan-suppressions.txt" || status=1
if [ "$status" -eq 0 ]; then
	echo "run-tsan.sh: every test passed, no race report of the project's code"
else
	echo "run-tsan.sh: FAILED (tests or race reports above)" >&2
fi
exit "$status"
