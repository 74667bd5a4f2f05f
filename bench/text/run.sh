#!/usr/bin/env bash
# The bitmap text benchmark in a Release build with benchmarks on, under Xvfb + llvmpipe at 1280 x 720:
# warm-cache drawing against a bare FreeType + HarfBuzz loop, the frame time against SFML's sf::Text (when
# libsfml-dev is there), the cold-cache first draw against FreeType alone (in the full run and in fresh processes),
# the atlas sizes; then, with valgrind,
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
# The cold draw again in fresh processes: there the atlas image and the texture's storage are first-touched memory,
# which the full run above mostly reuses from its warm loops (the page-fault counts tell the two apart).
echo "cold cache in a fresh process (TEXT_COLD_ONLY), 3 runs:"
for run in 1 2 3; do
  TEXT_COLD_ONLY=1 "$build/text_warm" | grep -A1 '^cold cache'
done
if [[ -x "$build/text_sfml" ]]; then
  # SFML at its default and at 4 samples, the engine's scene (the aim is read against 4x, as in bench/render2d).
  "$build/text_sfml" >"$cache/sfml.txt"
  TEXT_SFML_SAMPLES=4 "$build/text_sfml" >"$cache/sfml4.txt"
  frames() { awk '/^FRAME/ { print $2, $3 }' "$1" | sort; }
  join <(frames "$cache/engine.txt") <(frames "$cache/sfml.txt") | join - <(frames "$cache/sfml4.txt") | sort -n |
    awk '{ printf "frame, %6d glyphs: engine %.2f ms, SFML sf::Text %.2f ms (%.2f), at 4x %.2f ms (%.2f, aim: at most 1)\n", $1, $2, $3, $2 / $3, $4, $2 / $4 }'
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
  echo "callgrind, cold first draw of 2000 CJK glyphs, Ir per glyph of all code: FreeType load + render, engine draw"
  cold=()
  for loop in LoadAndRender DrawCold; do
    out="$cache/$loop.out"
    TEXT_COLD_ONLY=1 LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$out" \
      --toggle-collect="(anonymous namespace)::$loop(*" "$build/text_warm" >/dev/null 2>&1 || true
    if [[ -s "$out" ]]; then
      cold+=("$(python3 "$root/bench/render2d/callgrind_objects.py" "$out" --own text_warm | awk '/^process:/ { gsub(",", "", $2); print $2 }')")
    else
      cold+=(0)
    fi
  done
  awk -v f="${cold[0]}" -v e="${cold[1]}" 'BEGIN { printf "  FreeType %.0f, engine %.0f: %.2f (aim: at most 1.3)\n", f / 2000, e / 2000, (f > 0) ? e / f : 0 }'
fi
