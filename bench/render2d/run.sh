#!/usr/bin/env bash
# The 2D rendering benchmark, every program in one go on this machine: the engine (OpenGL back end, 4-sample scene)
# and its twins (SFML 2.5 from Debian's libsfml-dev; raylib when RAYLIB_SRC points at its sources and a twin for it
# exists) over the sprite and small-shape scenes, then callgrind. Each timed row runs every program RENDER2D_REPEATS
# times (default 3), interleaved, and prints the median of the runs' frame-time medians with their range (min-max):
# the range is the machine's noise. The ratios are those of the medians, against the aims. Sprite rows run twice, once
# with each texture filter in every program (RENDER2D_FILTER), so that the programs compared draw the same picture.
# Callgrind then counts the renderer's own instructions (Mesa, GL dispatch, X and the C library left out), per thread
# and summed: per frame of the 1-sprite scene (16 frames minus 4; the main thread's share printed too) and per
# 32 x 32 sprite (4 frames of RENDER2D_CALLGRIND_COUNT sprites, default 2000, minus 4 of 1 sprite), the engine's
# against SFML's. The benchmark's own scene loop, linked into the engine's program, is left out of the engine's share
# as SFML's program is of SFML's; so is the engine's sound mixer, whose thread renders on the sound device's clock
# (under valgrind about a million instructions a frame), not per frame.
# The Direct3D 11 side runs in the same interleaved set: the layer's own program (render2d_d3d11layer) through the
# layer and through plain GL calls with the same programs, on every sprite row (linear) and shape row, printed as
# layer / GL (aim <= 1.1); and the engine on the Direct3D 11 back end (render2d_velkor_d3d11) in every row with
# both filters and under callgrind per empty frame and per 32 x 32 sprite on the engine thread, printed as
# d3d11 / OpenGL (aim <= 1.1 in every timed row and for the empty frame).
#   bench/render2d/run.sh            (uses DISPLAY, or starts a private Xvfb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
repeats="${RENDER2D_REPEATS:-3}"

source "$root/bench/common.sh"
bench_configure
targets=(render2d_velkor render2d_velkor_d3d11 render2d_d3d11layer)
if grep -q "render2d_sfml" "$build/build.ninja"; then targets+=(render2d_sfml); fi
bench_build "${targets[@]}"

trap bench_stop_xvfb EXIT
bench_start_xvfb

declare -A result
run() { # program scene count samples filter: appends one frame-time median (or "failed") to the row's list
  local line binary="render2d_$1" api=layer
  # The layer's program draws through the layer, or as d3d11layer-gl through plain GL calls.
  if [[ "$1" == d3d11layer-gl ]]; then binary=render2d_d3d11layer; api=gl; fi
  line="$(RENDER2D_API="$api" RENDER2D_SCENE="$2" RENDER2D_COUNT="$3" RENDER2D_SAMPLES="$4" RENDER2D_FILTER="$5" \
    timeout 900 "$build/$binary" 2>/dev/null | grep '^RESULT' || true)"
  if [[ -z "$line" ]]; then line="failed"; else line="${line##*median_ms=}"; fi
  result["$1 $2 $3 $4 $5"]="${result["$1 $2 $3 $4 $5"]:-} $line"
}
summary() { # "median (min-max)" of a row's list, or "failed"
  if [[ -z "$1" || "$1" == *failed* ]]; then echo "failed"; return; fi
  tr ' ' '\n' <<<"$1" | grep . | sort -g |
    awk '{ v[NR] = $1 } END { printf "%.1f (%.1f-%.1f)", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[1], v[NR] }'
}
median() { awk '{ print $1 }' <<<"$1"; }
programs=(velkor)
[[ -x "$build/render2d_sfml" ]] && programs+=(sfml)

# scene count aim: the aim compares the engine with SFML at 4x, except for shapes (SFML at its default). Sprites run
# with both texture filters, each program drawing the same picture: linear (the engine's 2D default) and nearest
# (SFML's default). Shapes sample no texture.
rows=("sprites32 1 1.3" "sprites32 1000 1" "sprites32 10000 0.9" "sprites32 50000 0.9" "sprites4 10000 1"
  "sprites4 50000 1" "shapes 10000 0.8" "shapes 50000 0.8")
printf "%-16s %-8s %-22s %-22s %-22s %10s  %s\n" "scene" "filter" "velkor ms" "sfml ms" "sfml 4x ms" "raylib" \
  "ratio (velkor / twin)"
for row in "${rows[@]}"; do
  read -r scene count aim <<<"$row"
  filters=(linear nearest)
  [[ "$scene" == shapes ]] && filters=(none)
  for ((i = 0; i < repeats; ++i)); do
    for filter in "${filters[@]}"; do
      run velkor "$scene" "$count" 0 "$filter"
      if [[ " ${programs[*]} " == *" sfml "* ]]; then
        run sfml "$scene" "$count" 0 "$filter"; run sfml "$scene" "$count" 4 "$filter"
      fi
      # The layer's program samples linearly, as the engine's 2D default does.
      if [[ "$filter" != nearest ]]; then
        run d3d11layer "$scene" "$count" 0 "$filter"; run d3d11layer-gl "$scene" "$count" 0 "$filter"
      fi
      run velkor_d3d11 "$scene" "$count" 0 "$filter"
    done
  done
  for filter in "${filters[@]}"; do
    v="$(summary "${result["velkor $scene $count 0 $filter"]}")"
    s="not run"; s4="not run"; ratio=""
    if [[ " ${programs[*]} " == *" sfml "* ]]; then
      s="$(summary "${result["sfml $scene $count 0 $filter"]}")"; s4="$(summary "${result["sfml $scene $count 4 $filter"]}")"
      if [[ "$v" != failed && "$s" != failed && "$s4" != failed ]]; then
        if [[ "$scene" == shapes ]]; then
          ratio="$(awk -v v="$(median "$v")" -v s="$(median "$s")" -v a="$aim" 'BEGIN { printf "%.2f of sfml default (aim <= %s)", v / s, a }')"
        else
          ratio="$(awk -v v="$(median "$v")" -v s="$(median "$s4")" -v a="$aim" 'BEGIN { printf "%.2f of sfml 4x (aim <= %s)", v / s, a }')"
        fi
      fi
    fi
    # No raylib twin is written yet: its rows are not run, with or without RAYLIB_SRC.
    printf "%-16s %-8s %-22s %-22s %-22s %10s  %s\n" "$scene $count" "$filter" "$v" "$s" "$s4" "not run" "$ratio"
  done
  layerFilter=linear
  [[ "$scene" == shapes ]] && layerFilter=none
  l="$(summary "${result["d3d11layer $scene $count 0 $layerFilter"]}")"
  g="$(summary "${result["d3d11layer-gl $scene $count 0 $layerFilter"]}")"
  if [[ "$l" != failed && "$g" != failed ]]; then
    awk -v l="$(median "$l")" -v g="$(median "$g")" -v n="$scene $count" -v a="$l" -v b="$g" \
      'BEGIN { printf "%-16s %-8s layer %s, gl %s: %.2f layer / gl (aim <= 1.1)\n", n, "d3d11", a, b, l / g }'
  else
    printf "%-16s %-8s layer %s, gl %s\n" "$scene $count" d3d11 "$l" "$g"
  fi
  for filter in "${filters[@]}"; do
    d="$(summary "${result["velkor_d3d11 $scene $count 0 $filter"]}")"
    v="$(summary "${result["velkor $scene $count 0 $filter"]}")"
    if [[ "$d" != failed && "$v" != failed ]]; then
      awk -v d="$(median "$d")" -v v="$(median "$v")" -v a="$d" -v b="$v" -v n="$scene $count" -v f="$filter" \
        'BEGIN { printf "%-16s %-8s engine d3d11 %s, OpenGL %s: %.2f d3d11 / OpenGL (aim <= 1.1)\n", n, f, a, b, d / v }'
    else
      printf "%-16s %-8s engine d3d11 %s, OpenGL %s\n" "$scene $count" "$filter" "$d" "$v"
    fi
  done
  # Each program at its own default, which draw different pictures: the engine linear, SFML nearest.
  if [[ "$scene" != shapes && " ${programs[*]} " == *" sfml "* ]]; then
    v="$(summary "${result["velkor $scene $count 0 linear"]}")"; s4="$(summary "${result["sfml $scene $count 4 nearest"]}")"
    if [[ "$v" != failed && "$s4" != failed ]]; then
      awk -v v="$(median "$v")" -v s="$(median "$s4")" -v n="$scene $count" \
        'BEGIN { printf "%-16s %-8s %.2f: the engine linear of sfml 4x nearest, each program'"'"'s default\n", n, "defaults", v / s }'
    fi
  fi
done

if command -v valgrind >/dev/null; then
  count="${RENDER2D_CALLGRIND_COUNT:-2000}"
  echo
  echo "callgrind: the renderer's own instructions (Mesa, GL dispatch, X and the C library left out)"
  scratch="$(mktemp -d)"
  # The engine's log lines are formatted when they are written, and a short run writes a different share of them at
  # start and end than a long one (up to about 40,000 instructions): that work is left out too, or the difference of
  # two runs is not the frames' work.
  notOwn='^Main\(\)$|render2d::|^vlk::detail::Mixer::|FormatLogLine|^std::(__cxx11::)?basic_string|^vlk::String::'
  own() { # program scene count frames: the program's own Ir over the run, its main thread's share, its second's
    local pattern="render2d_velkor" out="$scratch/$1-$2-$3-$4.out" file total=0 main=0 engine=0 n
    [[ "$1" == sfml ]] && pattern="libsfml-"
    RENDER2D_SCENE="$2" RENDER2D_COUNT="$3" RENDER2D_FRAMES="$4" LP_NUM_THREADS=0 \
      valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out" "$build/render2d_$1" \
      >/dev/null 2>&1 || true
    if [[ ! -s "$out-01" ]]; then echo failed; return; fi
    for file in "$out"-[0-9]*; do
      n="$(python3 "$here/callgrind_objects.py" "$file" --own "$pattern" \
        --not-own-fn "$notOwn" | awk '/^OWN_TOTAL/ { print $2 }')"
      total=$((total + ${n:-0}))
      [[ "$file" == "$out-01" ]] && main=${n:-0}
      [[ "$file" == "$out-02" ]] && engine=${n:-0}
    done
    echo "$total $main $engine"
  }
  declare -A frame item
  # The engine's empty frame on each back end, counted on the engine thread (the program's second): the sums over
  # every thread take in the sound driver's thread, whose share follows the wall clock under valgrind.
  declare -A engineFrame
  for program in velkor velkor_d3d11; do
    read -r short _ shortEngine <<<"$(own "$program" sprites32 1 4)"
    read -r long _ longEngine <<<"$(own "$program" sprites32 1 16)"
    if [[ "$short" == failed || "$long" == failed ]]; then engineFrame[$program]=failed
    else engineFrame[$program]="$(awk -v a="$shortEngine" -v b="$longEngine" 'BEGIN { printf "%.0f", (b - a) / 12 }')"; fi
  done
  for program in "${programs[@]}" velkor_d3d11; do
    read -r short shortMain _ <<<"$(own "$program" sprites32 1 4)"
    read -r long longMain _ <<<"$(own "$program" sprites32 1 16)"
    read -r many manyMain _ <<<"$(own "$program" sprites32 "$count" 4)"
    if [[ "$short" == failed || "$long" == failed || "$many" == failed ]]; then
      frame[$program]=failed; item[$program]=failed; main=failed
    else
      frame[$program]="$(awk -v a="$short" -v b="$long" 'BEGIN { printf "%.0f", (b - a) / 12 }')"
      main="$(awk -v a="$shortMain" -v b="$longMain" 'BEGIN { printf "%.0f", (b - a) / 12 }')"
      item[$program]="$(awk -v a="$short" -v m="$many" -v n="$count" 'BEGIN { printf "%.1f", (m - a) / (4 * (n - 1)) }')"
    fi
    # The main thread's share follows the frame's time under valgrind (the engine's main thread passes every
    # millisecond), not the frame's work.
    echo "== $program: ${frame[$program]} Ir per empty frame (main thread $main), ${item[$program]} Ir per 32x32 sprite"
  done
  echo "== engine thread: ${engineFrame[velkor]} Ir per empty frame on OpenGL, ${engineFrame[velkor_d3d11]} on Direct3D 11"
  if [[ "${engineFrame[velkor_d3d11]}" != failed && "${engineFrame[velkor]}" != failed ]]; then
    awk -v d="${engineFrame[velkor_d3d11]}" -v v="${engineFrame[velkor]}" \
      'BEGIN { printf "empty frame: %.2f d3d11 / OpenGL (aim <= 1.1)\n", d / v }'
  fi
  if [[ " ${programs[*]} " == *" sfml "* && "${frame[velkor]}" != failed && "${frame[sfml]}" != failed ]]; then
    awk -v v="${frame[velkor]}" -v s="${frame[sfml]}" 'BEGIN { printf "empty frame: %.2f of sfml (aim <= 2)\n", v / s }'
    awk -v v="${item[velkor]}" -v s="${item[sfml]}" 'BEGIN { printf "per sprite: %.2f of sfml (aim <= 0.5)\n", v / s }'
  fi
  rm -rf "$scratch"
fi
