#!/usr/bin/env bash
# example-script-run's answers to files that are no script, to failed builds and to escaped exceptions:
#   cases.sh <example-script-run>
# Each case runs the program headless in a fresh folder, with the script named relative to it, and checks the
# exit status and a line of its output (standard output and error together). A refused file must be told in
# exactly one line and nothing else.
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

mkdir folder lib
: >empty.as
printf '\177ELF\002\001\001\000\000\000\000\000' >binary.as
printf 'void Main()\n{\n\tWriteLine("caf\xc3\n");\n}\n' >latin1.as
printf 'void Main()\n{\n\tint x = ;\n}\n' >syntax.as
printf 'void Main()\n{\n\tint zero = 0;\n\tint ratio = 1 / zero;\n\tWriteLine("not reached");\n}\n' >divide.as
printf 'void main()\n{\n}\n' >lowercase.as
printf '#include "lib/helper.as"\nvoid Main()\n{\n\tWriteLine("twice ab is " + Twice("ab"));\n}\n' >includes.as
printf 'String Twice(const String&in s)\n{\n\treturn s + s;\n}\n' >lib/helper.as
printf 'void Main()\n{\n\tUndefined();\n}\n' >undefined.as

failed=0
# case <name> <status> <line pattern> <lines: "one" or "any"> <arguments...>
case_() {
	local name="$1" status="$2" pattern="$3" lines="$4"
	shift 4
	local output code
	output="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" 2>&1)"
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

case_ "missing file" 2 "missing.as: no such file" one --headless missing.as
case_ "folder" 2 "folder: is a directory" one --headless folder
case_ "binary file" 2 "binary.as: is not a text file" one --headless binary.as
case_ "broken UTF-8" 2 "latin1.as: is not a text file" one --headless latin1.as
case_ "empty file" 2 "empty.as: is empty" one --headless empty.as
case_ "no script named" 2 "usage: example-script-run \[--headless\] <script.as>" one --headless
case_ "unknown option" 2 "usage: example-script-run \[--headless\] <script.as>" one --window syntax.as
case_ "syntax error" 1 "syntax.as(3:10): Expected expression value" any --headless syntax.as
case_ "unknown function" 1 "undefined.as(3:2): No matching symbol 'Undefined'" any --headless undefined.as
case_ "escaped exception" 1 "divide.as(4:2): exception in void Main(): Divide by zero" any --headless divide.as
case_ "no Main()" 1 "lowercase.as: no function \`void Main()\`" any --headless lowercase.as
case_ "include beside the script" 0 "twice ab is abab" any --headless includes.as
case_ "path from another folder" 0 "twice ab is abab" any --headless "$work/folder/../includes.as"
exit "$failed"
