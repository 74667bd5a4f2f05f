# Sourced by the benchmark scripts. bench_configure sets `build` (VELKOR_BENCH_BUILD_DIR, default build-bench) and
# configures a Release build with benchmarks on; bench_build <targets...> builds them there.
bench_configure() {
  # Absolute: the scripts run programs from their own folders, with the build's libraries preloaded.
  build="$(realpath -m "${VELKOR_BENCH_BUILD_DIR:-$root/build-bench}")"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKOR_BUILD_BENCH=ON \
    -DVELKOR_BUILD_TESTS=OFF -DVELKOR_BUILD_EXAMPLES=OFF >/dev/null
}
# bench_existing_build <folder> sets `build` to a build made before, as an absolute path (it must exist).
bench_existing_build() {
  build="$(cd "$1" && pwd)"
}
# bench_default_cores prints the cores a pinned benchmark runs on when CORES is unset: the caller's own when it was
# started on two or fewer (taskset -c A,B), else 0,1.
bench_default_cores() {
  python3 -c 'import os; c = sorted(os.sched_getaffinity(0)); print(",".join(map(str, c)) if len(c) <= 2 else "0,1")'
}
# bench_move_harness_off <cores>: moves this shell (and so what it starts from now on) to the online cores outside
# <cores>, a taskset list, so that the harness's own polling takes no time from the program pinned there. With no
# other core online it stays.
bench_move_harness_off() {
  local others
  others="$(python3 - "$1" <<'PY'
import sys
def cores(text):
    out = set()
    for part in text.strip().split(","):
        if part:
            first, _, last = part.partition("-")
            out.update(range(int(first), int(last or first) + 1))
    return out
online = cores(open("/sys/devices/system/cpu/online").read())
print(",".join(map(str, sorted(online - cores(sys.argv[1])))))
PY
)"
  if [[ -n "$others" ]]; then taskset -p -c "$others" $$ >/dev/null; fi
}
bench_build() {
  cmake --build "$build" -j "${VELKOR_BENCH_JOBS:-3}" --target "$@"
}

# With no DISPLAY, bench_start_xvfb [WxH] starts a private Xvfb (default 1280x720) and exports DISPLAY;
# bench_stop_xvfb ends it (call it from the caller's EXIT trap). bench_start_xvfb also picks the software GL driver.
bench_xvfb_pid=""
bench_start_xvfb() {
  export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe VELKOR_NONINTERACTIVE=1
  [[ -n "${DISPLAY:-}" ]] && return 0
  local fifo number
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 6 -screen 0 "${1:-1280x720}x24" -nolisten tcp 6>"$fifo" &
  bench_xvfb_pid=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}
bench_stop_xvfb() {
  if [[ -n "$bench_xvfb_pid" ]]; then kill "$bench_xvfb_pid" 2>/dev/null || true; fi
}
