#!/usr/bin/env bash
# A game project outside the tree, on the engine installed from this build:
#   outside_project.sh <build folder>
# 1. installs the build into a fresh prefix (the parts it copies are built already; nothing of the engine is
#    compiled again);
# 2. configures the game of game/ with find_package(Velkor) and velkor_add_program, in both argument orders on the
#    platform's renderer and once on the headless one with ENGINE_ASSETS MINIMAL; the first two run under a private X
#    server, where a screenshot must show their Font{30} text, and each must read its own resource and render a
#    General MIDI note offline with the engine's SoundFont; the minimal one must get an empty Font{30}, warn once
#    that its typeface is not embedded, and render an empty note with one warning;
# 3. builds the same game with the flags of velkor.pc, once with the table velkor-embed writes (its files and the
#    engine's) and once with libvelkor_main's own table (the engine's alone), and runs both the same way;
# 4. configures projects that velkor_add_program must refuse, and the project on a system that lacks one CMake
#    package and one pkg-config module of the engine: the configure step must fail and name the cause.
# Every run has a fresh cache folder, so that the fonts and the SoundFont come from the program's own table.
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
game="$here/game"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VELKOR_NONINTERACTIVE=1 SDL_AUDIODRIVER=dummy
failed=0
fail() {
	echo "FAIL: $*" >&2
	failed=1
}
started=$SECONDS
step() {
	echo "-- $* ($((SECONDS - started)) s)"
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
echo "installed fonts: $(du -sb "$prefix/share/velkor/fonts" | cut -f1) bytes," \
	"SoundFont: $(du -sb "$prefix/share/velkor/soundfont" | cut -f1) bytes"
step "installed"

project="$work/project"
mkdir -p "$project"
cp -r "$game/main.cpp" "$game/res" "$project/"
cat >"$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(game_outside CXX)
find_package(Velkor REQUIRED)
if(DEFINED REFUSED)
  cmake_language(EVAL CODE "${REFUSED}")
  return()
endif()
velkor_add_program(game main.cpp RESOURCES res)
velkor_add_program(game_resources_first RESOURCES res main.cpp)
velkor_add_program(game_minimal RENDERER Headless RESOURCES res ENGINE_ASSETS MINIMAL SOURCES main.cpp)
EOF

# configure_in_background <log> [<variable>=<value>...] <cmake argument>...: configures the project in a folder of
# its own; the exit status goes to <log>.status.
refusals=()
configure_in_background() {
	local log="$1"
	shift
	local assignments=()
	while [[ "$1" == *=* && "$1" != -* ]]; do
		assignments+=("$1")
		shift
	done
	(env "${assignments[@]+"${assignments[@]}"}" cmake -S "$project" -B "${log%.log}" -G Ninja \
		"-DCMAKE_PREFIX_PATH=$prefix" "$@" >"$log" 2>&1
	echo $? >"$log.status") &
	refusals+=($!)
}
configure_in_background "$work/rejected-misspelt-folder.log" \
	"-DREFUSED=velkor_add_program(game RESOURCES ress main.cpp)"
configure_in_background "$work/rejected-no-sources.log" "-DREFUSED=velkor_add_program(game RESOURCES res)"
configure_in_background "$work/rejected-unknown-assets.log" \
	"-DREFUSED=velkor_add_program(game main.cpp ENGINE_ASSETS NONE)"
configure_in_background "$work/rejected-renderer-without-value.log" \
	"-DREFUSED=velkor_add_program(game main.cpp RENDERER)"
configure_in_background "$work/rejected-assets-without-value.log" \
	"-DREFUSED=velkor_add_program(game main.cpp ENGINE_ASSETS)"
configure_in_background "$work/refused-fmt.log" -DCMAKE_DISABLE_FIND_PACKAGE_fmt=ON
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
configure_in_background "$work/refused-harfbuzz.log" "PKG_CONFIG_LIBDIR=$pcfarm" -DCMAKE_BUILD_TYPE=Release

# run <what> <program> <log> [windowed]: runs the game with a cache folder of its own (without a display unless
# windowed); its standard output goes to <log>, its standard error to <log>.err. Windowed, it runs under a
# private X server, and the screenshot taken while it shows its text is <log>.png.
run() {
	local what="$1" program="$2" log="$3" windowed="${4:-}"
	local status
	mkdir -p "$log.cache"
	if [ -n "$windowed" ]; then
		mkdir -p "$log.marks"
		XDG_CACHE_HOME="$log.cache" VELKOR_TEST_MARKS="$log.marks" bash "$root/examples/run-in-xvfb.sh" bash -c '
			"$1" >"$2" 2>"$2.err" &
			game=$!
			for _ in $(seq 300); do
				[ -e "$3/drawn" ] || ! kill -0 "$game" 2>/dev/null && break
				sleep 0.1
			done
			[ -e "$3/drawn" ] && import -window root "$2.png"
			touch "$3/shot"
			wait "$game"' shot "$program" "$log" "$log.marks"
		status=$?
	else
		(cd "$work" && XDG_CACHE_HOME="$log.cache" env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$log" 2>"$log.err")
		status=$?
	fi
	sed "s/^/$what: /" "$log"
	[ "$status" = 0 ] || {
		tail -n 20 "$log.err"
		fail "$what exited with $status"
	}
}

# expect <what> <log> <pattern>...: each pattern must match a whole line of the log.
expect() {
	local what="$1" log="$2"
	shift 2
	for pattern in "$@"; do
		grep -qx -- "$pattern" "$log" || fail "$what printed no line \"$pattern\""
	done
}

# drew <what> <log>: the screenshot holds at least 150 pixels of the text's pure yellow.
drew() {
	local what="$1" shot="$2.png" count
	if [ ! -s "$shot" ]; then
		fail "$what: no screenshot"
		return
	fi
	count="$(convert "$shot" -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' -colorspace Gray \
		-format '%[fx:round(mean*w*h)]' info:)"
	echo "$what: $count text pixels on the screen"
	[ "$count" -ge 150 ] 2>/dev/null || fail "$what: the screenshot shows no text ($count yellow pixels)"
}

# A full game: text drawn, its own greeting read, a note with sound.
full_game() {
	local what="$1" log="$2" resource="${3-Hello from the game folder}"
	expect "$what" "$log" "font: ok" "typefaces: 0 of 17 empty" "resource: $resource" \
		"note: [1-9][0-9]* frames, peak \(0\.[0-9]*[1-9][0-9]*\|[1-9][0-9]*\.[0-9]*\)"
	drew "$what" "$log"
}

# Stripped: the engine's debug information would make each program some 100 MB larger and its link slower.
if cmake -S "$project" -B "$project/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=$prefix" \
	-DCMAKE_EXE_LINKER_FLAGS=-s >"$work/configure.log" 2>&1 &&
	cmake --build "$project/build" -j 2 >"$work/project-build.log" 2>&1; then
	step "configured and built the CMake project"
	run "game (CMake, sources first)" "$project/build/game" "$work/game" windowed
	full_game "game (CMake, sources first)" "$work/game"
	run "game (CMake, resources first)" "$project/build/game_resources_first" "$work/game-rf" windowed
	full_game "game (CMake, resources first)" "$work/game-rf"
	run "game (CMake, minimal, headless)" "$project/build/game_minimal" "$work/game-min"
	# Empty: the M+ weights, the colour emoji and the three icon faces; the CJK and monochrome emoji faces have the
	# minimal font.
	expect "game (CMake, minimal)" "$work/game-min" "font: empty" "typefaces: 11 of 17 empty" \
		"resource: Hello from the game folder" \
		"note: 0 frames, peak 0.000"
	# One warning for each of the 11 faces, though Font{30} asked for Mplus_Regular a second time.
	if [ "$(grep -cF "Typeface \`Mplus_Regular\` is not embedded in this program" "$work/game-min.err")" != 1 ] ||
		[ "$(grep -c "Typeface \`[A-Za-z_]*\` is not embedded in this program" "$work/game-min.err")" != 11 ]; then
		tail -n 20 "$work/game-min.err"
		fail "the minimal game did not warn once for each face that is not embedded"
	fi
	# Its empty note says why, once.
	if [ "$(grep -cF "The General MIDI SoundFont \`GMGSx.sf2\` is not embedded in this program" "$work/game-min.err")" != 1 ]; then
		tail -n 20 "$work/game-min.err"
		fail "the minimal game's General MIDI note did not warn once that the SoundFont is not embedded"
	fi
	full_size=$(stat -c %s "$project/build/game")
	minimal_size=$(stat -c %s "$project/build/game_minimal")
	echo "game (stripped): $full_size bytes, with ENGINE_ASSETS MINIMAL: $minimal_size bytes"
	[ "$((full_size - minimal_size))" -gt 30000000 ] || fail "MINIMAL leaves out less than 30 MB"
	step "ran the CMake games"
else
	cat "$work/configure.log" "$work/project-build.log" 2>/dev/null | tail -n 40
	fail "the outside project does not configure or build"
fi

# velkor.pc: the platform-default renderer; the game's table from velkor-embed, or libvelkor_main's.
pcdir="$(dirname "$(find "$prefix" -name velkor.pc | head -n 1)")"
export PKG_CONFIG_PATH="$pcdir"
embed="$(pkg-config --variable=embed velkor)"
# pc_build: compiles the game once and links it with velkor-embed's table and without one.
pc_build() {
	local cflags libs
	cflags="$(pkg-config --cflags velkor)" && libs="$(pkg-config --libs velkor)" &&
		(cd "$project" && "$embed" "$work/embedded" res) || return 1
	# shellcheck disable=SC2086 # the flags are separate arguments
	g++ -O1 -c "$game/main.cpp" $cflags -o "$work/main.o" &&
		g++ "$work/main.o" "$work/embedded/EmbeddedFiles.s" "$work/embedded/EmbeddedFiles.cpp" $cflags $libs -s \
			-o "$work/game-pc" &&
		g++ "$work/main.o" $libs -s -o "$work/game-pc-main"
}
if pc_build 2>"$work/pc-build.log"; then
	step "built the pkg-config games"
	run "game (pkg-config, velkor-embed)" "$work/game-pc" "$work/game-pc.log" windowed
	full_game "game (pkg-config, velkor-embed)" "$work/game-pc.log"
	run "game (pkg-config, libvelkor_main's table)" "$work/game-pc-main" "$work/game-pc-main.log" windowed
	full_game "game (pkg-config, libvelkor_main's table)" "$work/game-pc-main.log" ""
	step "ran the pkg-config games"
else
	tail -n 40 "$work/pc-build.log"
	fail "the game does not build with velkor-embed and the flags of velkor.pc"
fi
# MINIMAL: the resources and the game's files, none of the compressed assets.
if (cd "$project" && "$embed" --engine-assets MINIMAL "$work/embedded-min" res); then
	table="$work/embedded-min/EmbeddedFiles.cpp"
	if ! grep -q '"GAME/GREETING.TXT"' "$table" || ! grep -q '"ENGINE/FONT/MIN/VELKOR-MIN.WOFF"' "$table" ||
		grep -q 'ZSTDCMP' "$table"; then
		fail "velkor-embed --engine-assets MINIMAL wrote another table"
	fi
else
	fail "velkor-embed --engine-assets MINIMAL failed"
fi
if "$embed" "$work/embedded-bad" no-such-folder >/dev/null 2>"$work/embed-bad.log" ||
	! grep -q "the resource folder no-such-folder does not exist" "$work/embed-bad.log"; then
	cat "$work/embed-bad.log"
	fail "velkor-embed took a missing resource folder"
fi

# The configure steps that must fail, started at the beginning (they run beside the builds).
wait "${refusals[@]}"
# rejected <name> <expected text>: the configure step failed with the text.
rejected() {
	local name="$1" text="$2" log="$work/rejected-$1.log"
	if [ "$(cat "$log.status")" = 0 ]; then
		fail "$name: the configure step passed"
	elif [[ "$(tr -s ' \n' ' ' <"$log")" != *"$text"* ]]; then
		tail -n 20 "$log"
		fail "$name: the error does not say \"$text\""
	else
		echo "refused: $text"
	fi
}
rejected misspelt-folder "velkor_add_program(game): \`ress\` after RESOURCES is neither a folder nor a source"
rejected no-sources "velkor_add_program(game): no source files"
rejected unknown-assets "velkor_add_program(game): unknown ENGINE_ASSETS \`NONE\`"
rejected renderer-without-value "velkor_add_program(game): RENDERER needs a value"
rejected assets-without-value "velkor_add_program(game): ENGINE_ASSETS needs a value"

# refused <name> <Debian package>: the configure step on a system without one of the engine's packages failed and
# named the package.
refused() {
	local name="$1" package="$2" log="$work/refused-$1.log"
	if [ "$(cat "$log.status")" = 0 ]; then
		fail "$name: the configure step passed without it"
		return
	fi
	# CMake wraps the message's lines.
	local text
	text="$(tr -s ' \n' ' ' <"$log")"
	if [[ "$text" != *"Debian package \`$package\`: apt-get install $package"* ]]; then
		tail -n 20 "$log"
		fail "$name: the error does not name $package"
	else
		echo "without $name: $(sed -e 's/.*\(Velkor (\)/\1/' -e 's/ Call Stack.*//' <<<"$text")"
	fi
}
refused fmt libfmt-dev
refused harfbuzz libharfbuzz-dev
step "checked the refusals"

exit "$failed"
