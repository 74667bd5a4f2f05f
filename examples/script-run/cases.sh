#!/usr/bin/env bash
# example-script-run's answers to its command line, to files that are no script, to failed builds and escaped
# exceptions, and what a script finds around it (its folder, the engine's typefaces and SoundFont):
#   cases.sh <example-script-run>
# Each case runs the program headless in a fresh folder (or in a folder beside it, or in a window under a private
# X server), with the script named relative to where it starts, and checks the exit status and lines of its
# output (standard output and error together). A refused file must be told in exactly one line and nothing else.
# The engine's user cache is a folder of this run's own: every case but the typefaces' shares one, and the
# typefaces' starts empty, as on a machine that never ran the engine.
set -u
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

mkdir folder lib scripts cache empty-cache
: >empty.as
printf '\177ELF\002\001\001\000\000\000\000\000' >binary.as
printf 'void Main()\n{\n\tWriteLine("caf\xc3\n");\n}\n' >latin1.as
printf 'void Main()\n{\n\tint x = ;\n}\n' >syntax.as
printf 'void Main()\n{\n\tint zero = 0;\n\tint ratio = 1 / zero;\n\tWriteLine("not reached");\n}\n' >divide.as
printf 'void main()\n{\n}\n' >lowercase.as
printf '#include "lib/helper.as"\nvoid Main()\n{\n\tWriteLine("twice ab is " + Twice("ab"));\n}\n' >includes.as
printf 'String Twice(const String&in s)\n{\n\treturn s + s;\n}\n' >lib/helper.as
printf 'void Main()\n{\n\tUndefined();\n}\n' >undefined.as
printf 'void Main()\n{\n\tuint u = 1;\n\tint i = -1;\n\tif (i < u)\n\t{\n\t\tWriteLine("compared");\n\t}\n}\n' >warning.as
printf '#include "lib/broken.as"\nvoid Main()\n{\n}\n' >includes-broken.as
printf 'int Broken()\n{\n\treturn ;;\n}\n' >lib/broken.as
printf '#include "lib/nothing.as"\nvoid Main()\n{\n}\n' >includes-missing.as
printf 'void Main()\n{\n}\n\t#include "../lib/helper.as"\n' >scripts/includes-outside.as
# A script that reads a file beside it and writes one, by relative paths, and says where it runs.
printf 'beside the script\n' >scripts/data.txt
cat >scripts/paths.as <<'SCRIPT'
void Main()
{
	TextReader reader("data.txt");
	WriteLine("data.txt: " + reader.readAll());
	TextWriter writer("written.txt");
	writer.writeln("by the script");
	writer.close();
	WriteLine("working folder: " + FileSystem::CurrentDirectory());
}
SCRIPT

failed=0
output=""
# case_ [--in <folder>] [--window] [--cache <folder>] <name> <status> <line pattern> <lines: "one" or "any">
#       <arguments...>
# --in starts the program in that folder (default: the run's folder), --window under a private X server instead
# of without a display, --cache with that user cache folder. The output stays in $output for also_.
case_() {
	local from="$work" window=0 cache="$work/cache"
	while :; do
		case "$1" in
			--in) from="$2"; shift 2 ;;
			--window) window=1; shift ;;
			--cache) cache="$2"; shift 2 ;;
			*) break ;;
		esac
	done
	local name="$1" status="$2" pattern="$3" lines="$4"
	shift 4
	local code
	if [ "$window" = 1 ]; then
		output="$(cd "$from" && XDG_CACHE_HOME="$cache" bash "$here/../run-in-xvfb.sh" "$program" "$@" 2>&1)"
	else
		output="$(cd "$from" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME="$cache" "$program" "$@" 2>&1)"
	fi
	code=$?
	local ok=1
	[ "$code" = "$status" ] || ok=0
	# shellcheck disable=SC2053 # the line is a pattern
	grep -qx -- "$pattern" <<<"$output" || ok=0
	if [ "$lines" = one ] && [ "$(printf '%s\n' "$output" | wc -l)" != 1 ]; then
		ok=0
	fi
	if [ "$ok" = 1 ]; then
		echo "ok: $name (status $code): $(grep -x -m1 -- "$pattern" <<<"$output")"
	else
		echo "FAIL: $name: status $code (expected $status), no line matching \"$pattern\"$([ "$lines" = one ] && echo " alone"):" >&2
		printf '%s\n' "$output" | tail -n 20 >&2
		failed=1
	fi
}

# also_ <name> <line pattern>: another line the last case's output must hold.
also_() {
	if grep -qx -- "$2" <<<"$output"; then
		echo "ok: $1: $(grep -x -m1 -- "$2" <<<"$output")"
	else
		echo "FAIL: $1: no line matching \"$2\"" >&2
		failed=1
	fi
}

# check_ <name> <test expression...>: a condition on what the last case left behind.
check_() {
	local name="$1"
	shift
	if test "$@"; then
		echo "ok: $name"
	else
		echo "FAIL: $name" >&2
		failed=1
	fi
}

case_ "missing file" 2 "missing.as: no such file" one --headless missing.as
case_ "folder" 2 "folder: is a directory" one --headless folder
case_ "binary file" 2 "binary.as: is not a text file" one --headless binary.as
case_ "broken UTF-8" 2 "latin1.as: is not a text file" one --headless latin1.as
case_ "empty file" 2 "empty.as: is empty" one --headless empty.as
case_ "no script named" 2 "usage: example-script-run \[--headless\] <script.as>" one --headless
case_ "unknown option" 2 "usage: example-script-run \[--headless\] <script.as>" one --window syntax.as

# Without arguments the whole help goes to standard error; --help puts it on standard output and succeeds.
case_ "no arguments" 2 "usage: example-script-run \[--headless\] <script.as>" any
also_ "no arguments: how to run headless" "  build/example-script-run --headless path/to/file.as"
also_ "no arguments: the script's folder" "start at the folder that holds <script.as>, wherever the program was started.*"
help="$("$program" --help 2>/dev/null)"
check_ "--help on standard output, status 0" "$?" = 0 -a "$help" = "$output"

# Messages name the file as typed, then row and column, then their kind, as compilers print them.
case_ "syntax error" 1 "syntax.as(3, 10): error: Expected expression value" any --headless syntax.as
case_ "unknown function" 1 "undefined.as(3, 2): error: No matching symbol 'Undefined'" any --headless undefined.as
case_ "warning of a build that runs" 0 "warning.as(5, 8): warning: Signed/Unsigned mismatch" any --headless warning.as
also_ "warning of a build that runs: it ran" "compared"
case_ "escaped exception" 1 "divide.as(4, 2): exception in void Main(): Divide by zero" any --headless divide.as
case_ "no Main()" 1 "lowercase.as: no function \`void Main()\`" any --headless lowercase.as
case_ --in folder "error in an included file, from another folder" 1 \
	"../lib/broken.as(3, 2): error: Must return a value" any --headless ../includes-broken.as
case_ "missing include" 1 "lib/nothing.as: error: Failed to open script file '$work/lib/nothing.as'" \
	any --headless includes-missing.as
case_ "include outside the script's folder" 1 "scripts/includes-outside.as(4, 2): error: Script file \
'$work/lib/helper.as' is outside the allowed include folders" any --headless scripts/includes-outside.as

# Relative paths, of #include and of the files a script opens, start at the script's folder.
case_ "include beside the script" 0 "twice ab is abab" any --headless includes.as
case_ --in folder "include beside the script, from another folder" 0 "twice ab is abab" any --headless ../includes.as
case_ --in folder "files beside the script, from another folder" 0 "data.txt: beside the script" any \
	--headless ../scripts/paths.as
also_ "files beside the script: the working folder" "working folder: $work/scripts/"
check_ "files beside the script: written there" -s scripts/written.txt -a ! -e folder/written.txt

# The typefaces and the SoundFont are embedded: a cache that was never filled still draws every sample.
for mode in window headless; do
	if [ "$mode" = window ]; then
		start=(--window) args=()
	else
		start=() args=(--headless)
	fi
	rm -rf empty-cache && mkdir empty-cache
	case_ "${start[@]}" --cache "$work/empty-cache" "typefaces, $mode" 0 \
		"Typeface::Regular: M PLUS 1, [1-9][0-9][0-9][0-9]* glyph pixels" any "${args[@]}" "$here/typefaces.as"
	while read -r face family; do
		also_ "typefaces, $mode: $face" "Typeface::$face: $family, [1-9][0-9][0-9][0-9]* glyph pixels"
	done <<-'FACES'
		Thin M PLUS 1
		Black M PLUS 1
		CJK_Regular_JP Noto Sans CJK JP
		CJK_Regular_KR Noto Sans CJK KR
		ColorEmoji Noto Color Emoji
		Icon_Awesome_Solid FontAwesome
		Icon_Awesome_Brand FontAwesome
		Icon_MaterialDesign Material Design Icons
	FACES
	also_ "typefaces, $mode: the SoundFont" "GMInstrument::Piano1: audible"
done
exit "$failed"
