#!/usr/bin/env bash
# The application's frame benchmark on the OpenGL back end under its own Xvfb (1280 x 720) + llvmpipe, pinned to two
# cores (CORES, default 0,1) with LP_NUM_THREADS=2, the window at 800 x 600 and at 1280 x 720 (a written config.json).
# A preloaded library stamps every buffer swap (bench/hovrix/framestamp.c); the stamp file's line count is the frame
# count the legs are cut at. Legs of LEG_FRAMES (1200) frames, each after a 2 s warm-up:
#   0  the reference: the set-up with the logo scene alone (hovrix_logo_only)
#   1  flight with the HUD and a message (C posts the control mode's, again every 300 frames: back as it was)
#   2  flight with the UI slid out (M)
#   3  the Config page open (only when the program has its main menu)
#   4  flight with both guide views on (the wind meter's two check boxes) and the check box's tool tip
#   4t flight with the controller guide held open (Tab), an extra
# The drone flies on the test pad (tests/app/e2e/pad/, when the tree has it: a virtual game controller fed through a
# FIFO) or on held keys (xdotool). Prints pacing per leg (median, p99, maximum interval, count above 20 ms, the engine
# thread's CPU per frame outside the swap, the process's CPU per frame) and the aims against leg 0.
# Then the same legs of CALLGRIND_FRAMES (300) frames under callgrind at CALLGRIND_SIZES (default 800x600; llvmpipe
# with LP_NUM_THREADS=0, or CALLGRIND_DRIVER=softpipe, quicker under valgrind: softpipe offers only OpenGL 3.3, so
# Mesa is told to report 4.1 and GLSL 4.10, which the engine's shaders ask for), instrumentation switched by
# callgrind_control -i at frame counts, one dump per leg: self Ir per frame of the engine thread by ELF object group,
# the area split and the Ir aims (bench/hovrix/app_frame.py).
#   bench/hovrix/app_frame.sh   (SIZES, CALLGRIND_SIZES="" skips callgrind; KEEP=1 keeps the scratch folder,
#                                SNAPSHOTS=1 adds a screen capture per leg there; BENCH_BUILD=<folder> runs the
#                                programs of an existing build as it stands; CALLGRIND_LEGS, default "0 1 2 3 4 4t",
#                                the legs counted under callgrind, whose frames are slow: the Ir aims need 1-4)
# Run under `taskset -c A,B`, the pacing legs keep those two cores unless CORES names others; the X server runs there
# too, while the script itself moves to the other online cores (when there are any).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
leg_frames="${LEG_FRAMES:-1200}"
cg_frames="${CALLGRIND_FRAMES:-300}"
sizes="${SIZES-800x600 1280x720}"
cg_sizes="${CALLGRIND_SIZES-800x600}"
cg_legs=" ${CALLGRIND_LEGS:-0 1 2 3 4 4t} "
cg_driver="${CALLGRIND_DRIVER:-llvmpipe}"
cg_env=(LP_NUM_THREADS=0 GALLIUM_DRIVER="$cg_driver")
if [[ "$cg_driver" == softpipe ]]; then
  cg_env+=(MESA_GL_VERSION_OVERRIDE=4.1COMPAT MESA_GLSL_VERSION_OVERRIDE=410)
fi
source "$root/bench/common.sh"
if [[ -n "${BENCH_BUILD:-}" ]]; then bench_existing_build "$BENCH_BUILD"; else bench_configure; fi
CORES="${CORES:-$(bench_default_cores)}"
targets=(hovrix hovrix_logo_only hovrix_framestamp)
have_pad=0
if [[ -f "$root/tests/app/e2e/pad/pad.c" ]]; then
  have_pad=1
  targets+=(hovrix_bench_pad)
fi
have_menu=0
[[ -f "$root/src/app/ui/MainMenu.cpp" ]] && have_menu=1
[[ -n "${BENCH_BUILD:-}" ]] || bench_build "${targets[@]}"
scratch="$(mktemp -d)"
app_pid=""
flight_pid=""
cleanup() {
  [[ -n "$flight_pid" ]] && kill "$flight_pid" 2>/dev/null || true
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  bench_stop_xvfb
  if [[ "${KEEP:-0}" == 1 ]]; then echo "scratch kept in $scratch"; else rm -rf "$scratch"; fi
}
trap cleanup EXIT
# Its own server, whatever DISPLAY says.
unset DISPLAY
export SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$scratch/cache"
bench_start_xvfb 1280x720
# The server stays on the program's cores; the polling below, xdotool and the pad's feeder do not.
bench_move_harness_off "$CORES"

frames() { if [[ -f "$stamps" ]]; then wc -l <"$stamps"; else echo 0; fi; }
wait_frames() { # until the stamp file has $1 lines
  while (($(frames) < $1)); do
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early" >&2; return 1; }
    sleep 0.05
  done
}
hold_frames() { # at least 3 frames, whatever the frame rate
  local until=$(($(frames) + 3))
  wait_frames "$until"
  sleep 0.05
}
key() { xdotool keydown "$1"; hold_frames; xdotool keyup "$1"; }
click() { # client x y
  xdotool mousemove --window "$window" "$1" "$2"
  hold_frames
  xdotool mousedown 1
  hold_frames
  xdotool mouseup 1
  hold_frames
}
pad() { if ((have_pad)); then echo "$*" >&7; fi; }

fly() { # a scripted flight until killed: circles on the pad's right stick, or held arrow keys
  if ((have_pad)); then
    local step=0 x y
    while true; do
      x=$(awk -v s="$step" 'BEGIN { printf "%d", 16000 * cos(s * 0.4) }')
      y=$(awk -v s="$step" 'BEGIN { printf "%d", 16000 * sin(s * 0.4) }')
      echo "axis 2 $x" >&7
      echo "axis 3 $y" >&7
      step=$((step + 1))
      sleep 0.5
    done
  else
    local keys
    local moves=("Up w" "Right a" "Down s" "Left d")
    while true; do
      for keys in "${moves[@]}"; do
        xdotool keydown $keys
        sleep 2
        xdotool keyup $keys
        sleep 0.5
      done
    done
  fi
}

start() { # program size [callgrind]: starts a copy of the program in a fresh folder with the size written
  local program="$1" size="$2" dir
  dir="$(mktemp -d "$scratch/run-XXXX")"
  # The settings file is read beside the executable.
  cp "$build/$program" "$dir/$program"
  printf '{"Screen Size": "Size%s"}' "$size" >"$dir/config.json"
  stamps="$dir/stamps.txt"
  local preload="$build/hovrix_framestamp.so"
  if ((have_pad)); then
    preload="$preload $build/hovrix_bench_pad.so"
    rm -f "$scratch/pad.fifo"
    mkfifo "$scratch/pad.fifo"
    export TEST_PAD_FIFO="$scratch/pad.fifo"
    exec 7<>"$scratch/pad.fifo"
  fi
  if [[ "${3:-}" == callgrind ]]; then
    cg_out="$dir/callgrind.out"
    # Instruction counts need no pinning.
    (cd "$dir" && exec env FRAMESTAMP_OUT="$stamps" LD_PRELOAD="$preload" "${cg_env[@]}" \
      valgrind --tool=callgrind --separate-threads=yes --instr-atstart=no \
      --callgrind-out-file="$cg_out" "./$program" >"$dir/log.txt" 2>&1) &
  else
    (cd "$dir" && FRAMESTAMP_OUT="$stamps" LD_PRELOAD="$preload" LP_NUM_THREADS=2 \
      exec taskset -c "$CORES" "./$program" >"$dir/log.txt" 2>&1) &
  fi
  app_pid=$!
  wait_frames 1
}

stop() {
  [[ -n "$flight_pid" ]] && { kill "$flight_pid" 2>/dev/null || true; wait "$flight_pid" 2>/dev/null || true; }
  flight_pid=""
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  if ((have_pad)); then exec 7>&-; fi
}

measure() { # leg label count mode: one leg of count frames after the warm-up, appended to $legs
  local leg="$1" label="$2" count="$3" mode="$4" first end next
  if [[ "$mode" == callgrind && "$cg_legs" != *" $leg "* ]]; then return 0; fi
  if [[ "$mode" == callgrind ]]; then
    wait_frames $(($(frames) + 20))
    callgrind_control -i on "$app_pid" >/dev/null
    first=$(frames)
    wait_frames $((first + count))
    callgrind_control -i off "$app_pid" >/dev/null
    end=$(frames)
    local before
    before="$(ls "$cg_out"* 2>/dev/null | sort)"
    callgrind_control -d "$app_pid" >/dev/null
    local dumped
    dumped="$(comm -13 <(echo "$before") <(ls "$cg_out"* | sort) | head -1)"
    # The dump's part number: <out>.<part>-<thread>; the prefix names that part's thread files.
    local part="${dumped%-*}"
    echo "$leg $label $stamps $first $end $part-" >>"$legs"
  else
    sleep 2
    if [[ "${SNAPSHOTS:-0}" == 1 ]]; then import -window root "$scratch/leg-$leg-$label.png"; fi
    first=$(frames)
    end=$((first + count))
    if [[ "$leg" == 1 ]]; then
      for ((next = first + 300; next < end; next += 300)); do
        wait_frames "$next"
        key c
      done
    fi
    wait_frames "$end"
    echo "$leg $label $stamps $first $end" >>"$legs"
  fi
}

run_size() { # size count mode
  local size="$1" count="$2" mode="$3" w h
  w="${size%x*}"
  h="${size#*x}"
  if [[ "$mode" != callgrind || "$cg_legs" == *" 0 "* ]]; then
    start hovrix_logo_only "$size" "$mode"
    sleep 2
    measure 0 "logo_alone_$size" "$count" "$mode"
    stop
  fi

  start hovrix "$size" "$mode"
  # The logo and the title take about 7.5 s of scene time; the scene clock takes at most 0.1 s a frame.
  sleep 9
  if [[ "$mode" == callgrind ]]; then wait_frames 100; else wait_frames 150; fi
  window="$(xdotool search --sync --onlyvisible --name "Hovrix" | head -1)"
  xdotool windowfocus "$window" 2>/dev/null || true
  pad attach
  fly &
  flight_pid=$!

  key c
  measure 1 "flight_HUD_message_$size" "$count" "$mode"

  key m
  measure 2 "flight_UI_slid_out_$size" "$count" "$mode"
  key m
  sleep 1

  if ((have_menu)); then
    # The Config button: the fourth of five spread over the strip's height less 100 px, 70 px below its top.
    local config_y=$((70 + 3 * (h - 100) / 5 + 24))
    click 34 "$config_y"
    sleep 2
    measure 3 "Config_page_open_$size" "$count" "$mode"
    click 34 "$config_y"
    sleep 1
  fi

  # The wind meter's check boxes, 30 px into the right-hand panel at 180 and 220; the pointer stays on the second.
  click $((w - 200 + 45)) 198
  click $((w - 200 + 45)) 238
  measure 4 "guide_views_tool_tip_$size" "$count" "$mode"

  xdotool keydown Tab
  measure 4t "controller_guide_Tab_$size" "$count" "$mode"
  xdotool keyup Tab
  stop
}

legs="$scratch/pacing-legs.txt"
: >"$legs"
for size in $sizes; do
  run_size "$size" "$leg_frames" pacing
done
echo "Pacing (pinned to $CORES, LP_NUM_THREADS=2; pad: $have_pad, main menu: $have_menu):"
for size in $sizes; do
  grep "_$size " "$legs" >"$scratch/pacing-$size.txt" || true
  python3 "$here/app_frame.py" pacing "$scratch/pacing-$size.txt"
done

if [[ -n "$cg_sizes" ]] && command -v valgrind >/dev/null; then
  for size in $cg_sizes; do
    legs="$scratch/callgrind-legs-$size.txt"
    : >"$legs"
    run_size "$size" "$cg_frames" callgrind
    echo "Instructions at $size (callgrind, $cg_driver, LP_NUM_THREADS=0):"
    python3 "$here/app_frame.py" callgrind "$legs"
  done
fi
