#!/bin/sh
# Builds one fuzz target and runs it for a while.
#   fuzz/run.sh <name> <seconds> [libFuzzer flags...]
# The target is fuzz/<name>.cpp, built as fuzz-<name> in build-fuzz/ (clang++-14, libFuzzer, ASan, UBSan). Seeds are
# fuzz/corpus/<name>/, the folders of ../shared/testdata listed in fuzz/corpus/<name>.testdata (one a line), those
# the ordinary build made in build/fuzz-seeds/<name>/ and the saved findings in tests/data/fuzz/<name>/; the growing
# corpus stays in build-fuzz/corpus/<name>/. Every input that crashes, leaks, times out or runs out of memory is
# copied to tests/data/fuzz/<name>/, where the target's replay test in the ordinary build picks it up; the script
# then exits non-zero.
# Flags given after the time override the defaults (-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10) and those
# that the target file names in a line "// fuzz-flags: <flags>" (a shorter time per input, for one).
set -eu

if [ $# -lt 2 ]; then
	echo "usage: fuzz/run.sh <name> <seconds> [libFuzzer flags...]" >&2
	exit 2
fi
name=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/fuzz/$name.cpp" ]; then
	echo "fuzz/run.sh: no target fuzz/$name.cpp" >&2
	exit 2
fi
build="$root/build-fuzz"

"$root/fuzz/build_fuzz.sh" "$name"

corpus="$build/corpus/$name"
artifacts="$build/findings/$name"
findings="$root/tests/data/fuzz/$name"
mkdir -p "$corpus" "$artifacts"

seeds=""
if [ -d "$root/fuzz/corpus/$name" ]; then
	seeds="$root/fuzz/corpus/$name"
fi
if [ -d "$findings" ]; then
	seeds="$seeds $findings"
fi
# Seeds that the ordinary build makes (video clips, for one) are taken from there when it has run.
built_seeds="${VELKOR_BUILD_DIR:-$root/build}/fuzz-seeds/$name"
if [ -d "$built_seeds" ]; then
	seeds="$seeds $built_seeds"
fi
if [ -f "$root/fuzz/corpus/$name.testdata" ]; then
	while IFS= read -r folder; do
		case "$folder" in
		'' | '#'*) continue ;;
		esac
		if [ -d "$root/../shared/testdata/$folder" ]; then
			seeds="$seeds $root/../shared/testdata/$folder"
		else
			echo "fuzz/run.sh: seed folder ../shared/testdata/$folder is missing" >&2
		fi
	done <"$root/fuzz/corpus/$name.testdata"
fi

target_flags=$(sed -n 's|^// fuzz-flags: ||p' "$root/fuzz/$name.cpp" | head -n 1)

status=0
# shellcheck disable=SC2086 # the seed folders and the target's flags are separate arguments
(cd "$artifacts" && "$build/fuzz-$name" -max_total_time="$seconds" -print_final_stats=1 \
	-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10 -artifact_prefix="$artifacts/" $target_flags "$@" \
	"$corpus" $seeds) || status=$?

# Every finding moves to the replay test's folder.
found=0
for file in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
	[ -f "$file" ] || continue
	mkdir -p "$findings"
	mv -f "$file" "$findings/"
	echo "fuzz/run.sh: kept $(basename "$file") in tests/data/fuzz/$name/"
	found=1
done
if [ "$found" -ne 0 ] || [ "$status" -ne 0 ]; then
	echo "fuzz/run.sh: fuzz-$name stopped with a finding (status $status)" >&2
	exit 1
fi
