#!/usr/bin/env bash
# The 2D rendering benchmark, every program in one go on this machine: the engine (OpenGL back end, 4-sample scene)
# and its twins (SFML 2.5 from Debian's libsfml-dev; raylib when RAYLIB_SRC points at its sources and a twin for it
# exists) over the sprite and small-shape scenes, then callgrind over 30 frames at 10k. Prints the median frame
# times, the ratios the aims compare, and the renderer's own instructions per item.
#   bench/render2d/run.sh            (uses DISPLAY, or starts a private Xvfb)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${VELKOR_BENCH_BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_BENCH=ON \
  -DVELKOR_BUILD_TESTS=OFF -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
targets=(render2d_velkor)
if grep -q "render2d_sfml" "$build/build.ninja"; then targets+=(render2d_sfml); fi
cmake --build "$build" -j "${VELKOR_BENCH_JOBS:-4}" --target "${targets[@]}"

if [[ -z "${DISPLAY:-}" ]]; then
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 6 -screen 0 1280x720x24 -nolisten tcp 6>"$fifo" &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
  read -r number <"$fifo"
  export DISPLAY=":$number"
fi
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe VELKOR_NONINTERACTIVE=1

declare -A result
run() { # program scene count samples
  local line
  line="$(RENDER2D_SCENE="$2" RENDER2D_COUNT="$3" RENDER2D_SAMPLES="$4" timeout 900 "$build/render2d_$1" 2>/dev/null | grep '^RESULT' || true)"
  if [[ -z "$line" ]]; then result["$1 $2 $3 $4"]="failed"; else result["$1 $2 $3 $4"]="${line##*median_ms=}"; fi
}
programs=(velkor)
[[ -x "$build/render2d_sfml" ]] && programs+=(sfml)

rows=("sprites32 1000" "sprites32 10000" "sprites32 50000" "sprites4 10000" "sprites4 50000" "shapes 10000" "shapes 50000")
printf "%-18s %10s %10s %10s %10s %10s  %s\n" "scene" "velkor" "sfml" "sfml 4x" "raylib" "raylib 4x" "ratios (velkor / twin)"
for row in "${rows[@]}"; do
  read -r scene count <<<"$row"
  run velkor "$scene" "$count" 0
  v="${result["velkor $scene $count 0"]}"
  s="not run"; s4="not run"; ratio=""
  if [[ " ${programs[*]} " == *" sfml "* ]]; then
    run sfml "$scene" "$count" 0; run sfml "$scene" "$count" 4
    s="${result["sfml $scene $count 0"]}"; s4="${result["sfml $scene $count 4"]}"
    if [[ "$v" != failed && "$s" != failed && "$s4" != failed ]]; then
      if [[ "$scene" == shapes ]]; then
        ratio="$(awk -v v="$v" -v s="$s" 'BEGIN { printf "%.2f of sfml default (aim <= 0.8)", v / s }')"
      else
        ratio="$(awk -v v="$v" -v s="$s4" 'BEGIN { printf "%.2f of sfml 4x (aim <= 1)", v / s }')"
      fi
    fi
  fi
  # No raylib twin is written yet: its rows are not run, with or without RAYLIB_SRC.
  printf "%-18s %10s %10s %10s %10s %10s  %s\n" "$scene $count" "$v" "$s" "$s4" "not run" "not run" "$ratio"
done

if command -v valgrind >/dev/null; then
  echo
  echo "callgrind, 30 frames of 10k (self Ir per object; the renderer's own leaves out Mesa, GL dispatch and X)"
  scratch="$(mktemp -d)"
  for scene in sprites32 shapes; do
    for program in "${programs[@]}"; do
      own="render2d_velkor"; [[ "$program" == sfml ]] && own="libsfml-"
      out="$scratch/$program-$scene.out"
      RENDER2D_SCENE="$scene" RENDER2D_COUNT=10000 RENDER2D_FRAMES=30 LP_NUM_THREADS=0 \
        valgrind --tool=callgrind --callgrind-out-file="$out" "$build/render2d_$program" >/dev/null 2>&1 || true
      echo "== $program $scene"
      if [[ -s "$out" ]]; then
        python3 "$here/callgrind_objects.py" "$out" --frames 30 --items 10000 --own "$own" | tail -3
      else
        echo "  not run"
      fi
    done
  done
  rm -rf "$scratch"
fi
