#!/bin/sh
# Builds fuzz targets in build-fuzz/ (clang++-14, libFuzzer, ASan, UBSan): those named, or every fuzz/<name>.cpp.
#   fuzz/build_fuzz.sh [name...]
# VELKOR_FUZZ_JOBS sets the compile jobs (default 3). fuzz/run.sh builds its target through this script.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
jobs=${VELKOR_FUZZ_JOBS:-3}

targets=""
if [ $# -eq 0 ]; then
	for src in "$root"/fuzz/*.cpp; do
		targets="$targets fuzz-$(basename "$src" .cpp)"
	done
else
	for name in "$@"; do
		if [ ! -f "$root/fuzz/$name.cpp" ]; then
			echo "fuzz/build_fuzz.sh: no target fuzz/$name.cpp" >&2
			exit 2
		fi
		targets="$targets fuzz-$name"
	done
fi

# Builds run side by side (fuzz/run.sh of several targets) share the folder: one configures and builds at a time.
mkdir -p "$build"
(
	flock 9
	if [ ! -f "$build/build.ninja" ]; then
		CCACHE_BASEDIR="$(dirname "$root")" cmake -S "$root" -B "$build" -G Ninja \
			-DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
			-DVELKOR_BUILD_FUZZ=ON -DVELKOR_BUILD_TESTS=OFF -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
	fi
	# shellcheck disable=SC2086 # one argument per target
	CCACHE_BASEDIR="$(dirname "$root")" ninja -C "$build" -j"$jobs" $targets
) 9>"$build/.lock"
