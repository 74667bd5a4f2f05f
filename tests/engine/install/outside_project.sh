#!/usr/bin/env bash
# A game project outside the tree, on the engine installed from this build:
#   outside_project.sh <build folder> <examples/hello folder>
# 1. installs the build into a fresh prefix (the parts it copies are built already; nothing of the engine is
#    compiled again);
# 2. configures a copy of the hello example with find_package(Velkor) and velkor_add_program, builds it on the
#    platform's renderer (OpenGL: the engine's embedded shaders) and on the headless one, and runs both, the first
#    under a private X server, the second without a display;
# 3. compiles the same source with the flags of velkor.pc and runs it under a private X server;
# 4. configures the project on a system that lacks one CMake package and one pkg-config module of the engine: the
#    configure step must fail and name the Debian package.
set -u
build="$1"
hello="$2"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VELKOR_NONINTERACTIVE=1
failed=0
fail() {
	echo "FAIL: $*" >&2
	failed=1
}

cmake --build "$build" --target velkor_package >"$work/build.log" 2>&1 || {
	cat "$work/build.log"
	fail "the installed parts do not build"
	exit 1
}
prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
	cat "$work/install.log"
	fail "cmake --install failed"
	exit 1
fi
grep -m1 "engine headers" "$work/install.log"

project="$work/project"
mkdir -p "$project"
cp "$hello/main.cpp" "$project/"
printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(hello_outside CXX)' 'find_package(Velkor REQUIRED)' \
	'velkor_add_program(hello main.cpp)' 'velkor_add_program(hello_headless RENDERER Headless main.cpp)' \
	>"$project/CMakeLists.txt"

expected="Hello, Velkor: 4 frames in a 800 x 600 scene"
# run <what> <expected line, a pattern> <program> [runner...]: the program must exit with 0 and print the line.
run() {
	local what="$1" line="$2" program="$3"
	shift 3
	local printed status
	printed="$(cd "$work" && "$@" "$program")"
	status=$?
	echo "$what: $printed"
	[ "$status" = 0 ] || fail "$what exited with $status"
	# shellcheck disable=SC2053 # the expected line is a pattern
	[[ "$printed" == $line ]] || fail "$what printed \"$printed\", not \"$line\""
}
if cmake -S "$project" -B "$project/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=$prefix" \
	>"$work/configure.log" 2>&1 && cmake --build "$project/build" -j 2 >"$work/project-build.log" 2>&1; then
	run "hello (CMake, OpenGL)" "$expected" "$project/build/hello" bash "$root/examples/run-in-xvfb.sh"
	# The headless renderer has no scene size; the frames still count.
	run "hello (CMake, headless)" "Hello, Velkor: 4 frames in a * scene" "$project/build/hello_headless" \
		env -u DISPLAY -u WAYLAND_DISPLAY
else
	cat "$work/configure.log" "$work/project-build.log" 2>/dev/null | tail -n 40
	fail "the outside project does not configure or build"
fi

# velkor.pc: the platform-default renderer, with the engine's resources from libvelkor_main.
pcdir="$(dirname "$(find "$prefix" -name velkor.pc | head -n 1)")"
if flags="$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs velkor)" &&
	# shellcheck disable=SC2086 # the flags are separate arguments
	g++ -O1 "$hello/main.cpp" $flags -o "$work/hello-pc" 2>"$work/pc-build.log"; then
	run "hello (pkg-config, OpenGL)" "$expected" "$work/hello-pc" bash "$root/examples/run-in-xvfb.sh"
else
	tail -n 40 "$work/pc-build.log"
	fail "the program does not build with the flags of velkor.pc"
fi

# refused <name> <Debian package> <environment assignment> <cmake argument>: a system without one of the engine's
# packages; the configure step must fail and name the package.
refused() {
	local name="$1" package="$2" assignment="$3" argument="$4"
	local out="$work/refused-$name"
	if env "$assignment" cmake -S "$project" -B "$out" -G Ninja "-DCMAKE_PREFIX_PATH=$prefix" "$argument" \
		>"$out.log" 2>&1; then
		fail "$name: the configure step passed without it"
		return
	fi
	# CMake wraps the message's lines.
	local text
	text="$(tr -s ' \n' ' ' <"$out.log")"
	if [[ "$text" != *"Debian package \`$package\`: apt-get install $package"* ]]; then
		tail -n 20 "$out.log"
		fail "$name: the error does not name $package"
	else
		echo "without $name: $(sed -e 's/.*\(Velkor (\)/\1/' -e 's/ Call Stack.*//' <<<"$text")"
	fi
}
refused fmt libfmt-dev "VELKOR_NONINTERACTIVE=1" -DCMAKE_DISABLE_FIND_PACKAGE_fmt=ON
# Every pkg-config module of the system but HarfBuzz's.
pcfarm="$work/pkgconfig"
mkdir -p "$pcfarm"
IFS=: read -r -a pcpath <<<"$(pkg-config --variable pc_path pkg-config)"
for dir in "${pcpath[@]}"; do
	[ -d "$dir" ] || continue
	for pc in "$dir"/*.pc; do
		[ -e "$pc" ] && [ "$(basename "$pc")" != harfbuzz.pc ] && [ ! -e "$pcfarm/$(basename "$pc")" ] &&
			ln -s "$pc" "$pcfarm/"
	done
done
refused harfbuzz libharfbuzz-dev "PKG_CONFIG_LIBDIR=$pcfarm" -DCMAKE_BUILD_TYPE=Release

exit "$failed"
