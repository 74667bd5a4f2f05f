#!/usr/bin/env bash
# Runs a window example under a private X server of its own: run-in-xvfb.sh PROGRAM [ARGUMENTS...]
# Xvfb picks a free display number itself and writes it into the pipe once clients can connect, so runs side by
# side never share a display. The exit code is the program's.
set -u
dir="$(mktemp -d)"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
if ! read -r -t 30 display <"$dir/display"; then
	echo "Xvfb did not start:" >&2
	cat "$dir/xvfb.log" >&2
	exit 1
fi
DISPLAY=":$display" "$@"
