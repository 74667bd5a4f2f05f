#!/usr/bin/env bash
# The bitmap text benchmark in a Release build with benchmarks on, under Xvfb + llvmpipe at 1280 x 720:
# warm-cache drawing against a bare FreeType + HarfBuzz loop, the frame time against SFML's sf::Text (when
# libsfml-dev is there), the cold-cache first draw against FreeType alone, the atlas sizes; then, with valgrind,
# callgrind's Ir per glyph of each warm loop in the program's own code (Mesa, X and the C library left out).
#   bench/text/run.sh            (uses DISPLAY, or starts a private Xvfb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/bench/common.sh"
bench_configure
targets=(text_warm)
if grep -q "text_sfml" "$build/build.ninja"; then targets+=(text_sfml); fi
bench_build "${targets[@]}"
# A private cache, so that the fonts the program extracts do not land in the user's.
cache="$(mktemp -d)"
trap 'bench_stop_xvfb; rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache" SDL_AUDIODRIVER=dummy
bench_start_xvfb
"$build/text_warm" | tee "$cache/engine.txt" | grep -v '^FRAME'
if [[ -x "$build/text_sfml" ]]; then
  "$build/text_sfml" >"$cache/sfml.txt"
  join <(awk '/^FRAME/ { print $2, $3 }' "$cache/engine.txt" | sort) <(awk '/^FRAME/ { print $2, $3 }' "$cache/sfml.txt" | sort) |
    sort -n | awk '{ printf "frame, %6d glyphs: engine %.2f ms, SFML sf::Text %.2f ms: %.2f (aim: at most 1)\n", $1, $2, $3, $2 / $3 }'
fi
if command -v valgrind >/dev/null; then
  # The pattern names each loop's own function only, never the lambdas inside it (a nested match would toggle off).
  echo "callgrind, Ir per glyph (2000 glyphs, 10 frames): the program's own code (the engine is linked in), all code"
  for loop in BaselineFrame DrawBuiltOnce DrawRebuilt; do
    out="$cache/$loop.out"
    TEXT_WARM_GLYPHS=2000 TEXT_WARM_FRAMES=10 LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$out" \
      --toggle-collect="(anonymous namespace)::$loop(*&)" "$build/text_warm" >/dev/null 2>&1 || true
    if [[ -s "$out" ]]; then
      report="$(python3 "$root/bench/render2d/callgrind_objects.py" "$out" --own text_warm)"
      own="$(awk '/^OWN_TOTAL/ { print $2 }' <<<"$report")"
      all="$(awk '/^process:/ { gsub(",", "", $2); print $2 }' <<<"$report")"
      awk -v o="$own" -v a="$all" -v l="$loop" 'BEGIN { printf "  %-14s %8.1f %8.1f\n", l, o / 20000, a / 20000 }'
    else
      echo "  $loop: failed"
    fi
  done
fi
