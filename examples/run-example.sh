#!/usr/bin/env bash
# Runs an example as a test: run-example.sh [OPTIONS] -- PROGRAM [ARGUMENTS...]
#   --window      under a private X server of its own (run-in-xvfb.sh); otherwise without a display
#   --copy FILE   copied into the run's folder first
#   --expect LINE a line the program must print on standard output, whole; the lines must come in this order
#   --file NAME   a file the program must leave in the run's folder
#   --runs N      runs it N times one after the other in the same folder (what one run saves, the next loads);
#                 the expected lines are searched for in all their output, each run must exit with 0
# The program runs in a fresh folder of its own, which is removed afterwards. The test passes when the program
# exits with 0 and every expectation holds; its output is shown either way.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
window=0
copies=()
expects=()
files=()
runs=1
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
	case "$1" in
		--window) window=1 ;;
		--copy) copies+=("$2"); shift ;;
		--expect) expects+=("$2"); shift ;;
		--file) files+=("$2"); shift ;;
		--runs) runs="$2"; shift ;;
		*) echo "run-example.sh: unknown option $1" >&2; exit 2 ;;
	esac
	shift
done
[ $# -gt 1 ] || { echo "usage: run-example.sh [OPTIONS] -- PROGRAM [ARGUMENTS...]" >&2; exit 2; }
shift

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
for file in "${copies[@]+"${copies[@]}"}"; do
	cp "$file" "$folder/" || exit 1
done

failed=0
output=""
for ((run = 1; run <= runs; ++run)); do
	if [ "$window" = 1 ]; then
		printed="$(cd "$folder" && bash "$here/run-in-xvfb.sh" "$@")"
	else
		printed="$(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY "$@")"
	fi
	code=$?
	printf '%s\n' "$printed"
	output+="$printed"$'\n'
	if [ "$code" != 0 ]; then
		echo "FAIL: run $run of the program exited with $code" >&2
		failed=1
	fi
done
# Each expected line is searched for after the previous one's match.
mapfile -t lines <<<"$output"
at=0
for line in "${expects[@]+"${expects[@]}"}"; do
	while [ "$at" -lt "${#lines[@]}" ] && [ "${lines[$at]}" != "$line" ]; do
		at=$((at + 1))
	done
	if [ "$at" -ge "${#lines[@]}" ]; then
		echo "FAIL: no line \"$line\" (expected in this order)" >&2
		failed=1
		at=0
	else
		at=$((at + 1))
	fi
done
for file in "${files[@]+"${files[@]}"}"; do
	if [ ! -s "$folder/$file" ]; then
		echo "FAIL: the program left no file $file" >&2
		failed=1
	fi
done
exit "$failed"
