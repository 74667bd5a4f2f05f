#!/usr/bin/env python3
"""The start-up benchmark's steps (bench/startup/run.sh calls them).

  startup.py exec OUT -- PROGRAM [ARGS...]   runs the program through startlaunch, which preloads the stamp
                                             (STARTSTAMP_PRELOAD; the caller sets it and STARTSTAMP_OUT=OUT), waits
                                             for it and adds its resource use at exit to OUT: maxrss_kib, cpu_ns,
                                             minflt, majflt
  startup.py summary REFERENCE DIR...        medians (min-max) of each program's runs, one folder a program, each
                                             ratio against the REFERENCE folder's
  startup.py objects MAPS                    the shared objects a maps file shows, one a line
  startup.py smaps SMAPS [ROWS]              where the resident memory is: file-backed objects, the heap, stacks
                                             and the largest anonymous regions
  startup.py timeline PID SECONDS [STAMPS]   samples every thread's run time (/proc/PID/task/*/schedstat) every
                                             half millisecond for SECONDS and prints each thread's busy share and
                                             a timeline of 1 ms columns; STAMPS (the frame stamp's file) marks
                                             the swaps
"""
import collections
import glob
import os
import re
import statistics
import subprocess
import sys
import time


def read_stamp(path):
    values = {}
    for line in open(path):
        parts = line.split()
        if len(parts) == 2:
            values[parts[0]] = int(parts[1])
    return values


def cmd_exec(out, command):
    here = os.path.dirname(os.path.abspath(__file__))
    launch = os.environ.get("STARTUP_LAUNCH", os.path.join(here, "startup_launch"))
    child = subprocess.Popen([launch] + command)
    _, status, usage = os.wait4(child.pid, 0)
    cpu = int((usage.ru_utime + usage.ru_stime) * 1e9)
    with open(out, "a") as f:
        f.write(f"maxrss_kib {usage.ru_maxrss}\ncpu_ns {cpu}\nminflt {usage.ru_minflt}\nmajflt {usage.ru_majflt}\n"
                f"status {os.waitstatus_to_exitcode(status)}\n")


def objects(maps_path):
    seen = []
    for line in open(maps_path):
        parts = line.split(maxsplit=5)
        if len(parts) == 6:
            path = parts[5].strip()
            name = os.path.basename(path)
            if path.startswith("/") and (".so" in name) and path not in seen:
                seen.append(path)
    return seen


def spread(values):
    values = sorted(values)
    return statistics.median(values), values[0], values[-1]


def cmd_summary(reference, folders):
    rows = [
        ("first present", "first_present_ns", 1e-6, "ms"),
        ("CPU to first present", "first_present_cpu_ns", 1e-6, "ms"),
        ("page faults to first present", "first_present_minflt", 1, ""),
        ("VmHWM at first present", "first_present_hwm_kib", 1 / 1024, "MiB"),
        ("run to its end", "exit_ns", 1e-6, "ms"),
        ("CPU of the whole run", "cpu_ns", 1e-6, "ms"),
        ("peak memory (maxrss)", "maxrss_kib", 1 / 1024, "MiB"),
    ]
    runs = {}
    for folder in [reference] + folders:
        stamps = []
        for path in sorted(glob.glob(os.path.join(folder, "run-[0-9]*.txt"))):
            values = read_stamp(path)
            if "first_present_ns" in values:
                stamps.append(values)
        runs[folder] = stamps
    medians = {}
    for folder, stamps in runs.items():
        name = os.path.basename(folder.rstrip("/"))
        print(f"{name}: {len(stamps)} runs")
        maps = sorted(glob.glob(os.path.join(folder, "run-[0-9]*.txt.maps")))
        if maps:
            print(f"  shared objects mapped at the first present: {len(objects(maps[-1]))}")
        for title, key, scale, unit in rows:
            values = [s[key] * scale for s in stamps if key in s]
            if not values:
                continue
            median, low, high = spread(values)
            medians[(folder, key)] = median
            ratio = ""
            if folder != reference and (reference, key) in medians and medians[(reference, key)] > 0:
                ratio = f"  {median / medians[(reference, key)]:.2f}x the reference"
            print(f"  {title}: {median:.1f} {unit} ({low:.1f}-{high:.1f}){ratio}")


def cmd_smaps(path, rows=12):
    regions = []
    current = None
    header = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")
    for line in open(path):
        if header.match(line):
            parts = line.split(maxsplit=5)
            current = {"name": parts[5].strip() if len(parts) == 6 else "", "size": 0, "Rss": 0, "Pss": 0,
                       "Private_Dirty": 0, "Anonymous": 0, "range": parts[0], "perms": parts[1]}
            regions.append(current)
        elif current is not None:
            key, _, rest = line.partition(":")
            if key in ("Size", "Rss", "Pss", "Private_Dirty", "Anonymous"):
                current["size" if key == "Size" else key] = int(rest.split()[0])
    groups = collections.defaultdict(lambda: [0, 0, 0, 0])
    anonymous = []
    for r in regions:
        name = r["name"]
        if name.startswith("/"):
            group = os.path.basename(name)
        elif name:
            group = name
        else:
            group = "(anonymous)"
            anonymous.append(r)
        g = groups[group]
        g[0] += r["Rss"]
        g[1] += r["Pss"]
        g[2] += r["Private_Dirty"]
        g[3] += r["Anonymous"]
    total = sum(g[0] for g in groups.values())
    print(f"resident {total / 1024:.1f} MiB in {len(regions)} regions; anonymous memory "
          f"{sum(g[3] for g in groups.values()) / 1024:.1f} MiB")
    print(f"  {'MiB rss':>8} {'pss':>7} {'private dirty':>13}  mapping")
    for name, g in sorted(groups.items(), key=lambda item: -item[1][0])[:rows]:
        print(f"  {g[0] / 1024:8.1f} {g[1] / 1024:7.1f} {g[2] / 1024:13.1f}  {name}")
    print("  largest anonymous regions (MiB resident of size, range, permissions):")
    for r in sorted(anonymous, key=lambda r: -r["Rss"])[:rows]:
        print(f"  {r['Rss'] / 1024:8.1f} of {r['size'] / 1024:7.1f}  {r['range']} {r['perms']}")


def core_times(cores):
    """Busy and idle clock ticks of each core in /proc/stat."""
    times = {}
    for line in open("/proc/stat"):
        parts = line.split()
        if parts[0].startswith("cpu") and parts[0][3:].isdigit() and int(parts[0][3:]) in cores:
            values = [int(v) for v in parts[1:]]
            idle = values[3] + values[4]
            times[int(parts[0][3:])] = (sum(values[:8]) - idle, idle)
    return times


def cmd_timeline(pid, seconds, stamps_path=None):
    """Per thread: the time on a core and the time runnable but waiting for one (schedstat's first two fields),
    so that a thread that waits on another (asleep) shows apart from one that other programs keep off the core."""
    period = 0.0005
    tasks = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            name = open(os.path.join(task, "comm")).read().strip()
            tasks[os.path.basename(task)] = (name, open(os.path.join(task, "schedstat")))
        except OSError:
            pass
    cores = sorted(os.sched_getaffinity(int(pid)))
    before = core_times(cores)
    samples = []
    start = time.monotonic_ns()
    end = start + int(seconds * 1e9)
    while True:
        now = time.monotonic_ns()
        if now > end:
            break
        row = {}
        for tid, (_, f) in tasks.items():
            try:
                f.seek(0)
                fields = f.read().split()
                row[tid] = (int(fields[0]), int(fields[1]))
            except (OSError, ValueError, IndexError):
                pass
        samples.append((now, row))
        time.sleep(period)
    after = core_times(cores)
    columns = int(seconds * 1000)
    busy = {tid: [0] * columns for tid in tasks}
    queued = {tid: [0] * columns for tid in tasks}
    for (t0, a), (t1, b) in zip(samples, samples[1:]):
        slot = min(columns - 1, (t0 - start) // 1000000)
        for tid in tasks:
            if tid in a and tid in b:
                busy[tid][slot] += b[tid][0] - a[tid][0]
                queued[tid][slot] += b[tid][1] - a[tid][1]
    swaps = [0] * columns
    if stamps_path and os.path.exists(stamps_path):
        for line in open(stamps_path):
            parts = line.split()
            if len(parts) >= 2:
                slot = (int(parts[1]) - start) // 1000000
                if 0 <= slot < columns:
                    swaps[slot] = 1
    shown = [tid for tid in tasks if sum(busy[tid]) > 0.005 * seconds * 1e9]
    shown.sort(key=lambda t: -sum(busy[t]))
    total = seconds * 1e9
    print(f"threads over {seconds:g} s ({len(samples)} samples): on a core / runnable but kept off one")
    for tid in shown:
        print(f"  {tasks[tid][0]:<16} {tid:>8} {sum(busy[tid]) / total * 100:5.1f} % / {sum(queued[tid]) / total * 100:5.1f} %")
    ticks = os.sysconf("SC_CLK_TCK")
    used = sum((after[c][0] - before[c][0]) / ticks for c in cores) / seconds * 100
    own = sum(sum(busy[t]) for t in tasks) / total * 100
    print(f"  cores {','.join(map(str, cores))} busy {used:.0f} % of one core in all, this program's threads "
          f"{own:.0f} %, the rest (the X server, other programs) {max(0.0, used - own):.0f} %")
    marks = " .:-=+*#"
    width = 100
    print("timeline, one column a millisecond: how much of it the thread ran ('#' all, ' ' none), '~' where it ran "
          "less than a quarter and waited for a core longer; '|' a swap returned")
    for first in range(0, columns, width):
        last = min(columns, first + width)
        print(f"  {first:>4} ms")
        print(f"  {'swaps':<16} " + "".join("|" if swaps[i] else " " for i in range(first, last)))
        for tid in shown:
            line = ""
            for i in range(first, last):
                share = min(1.0, busy[tid][i] / 1e6)
                if share < 0.25 and queued[tid][i] > busy[tid][i]:
                    line += "~"
                else:
                    line += marks[min(len(marks) - 1, int(round(share * (len(marks) - 1))))]
            print(f"  {tasks[tid][0][:16]:<16} {line}")
    names = {tid: tasks[tid][0] for tid in shown}
    alone = collections.Counter()
    running = 0
    for i in range(columns):
        active = [tid for tid in shown if busy[tid][i] > 0.5e6]
        if active:
            running += 1
        if len(active) == 1:
            alone[names[active[0]]] += 1
    if running:
        print(f"milliseconds with a thread at least half busy: {running}; with only one such thread: "
              + ", ".join(f"{name} {count}" for name, count in alone.most_common()))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    command = sys.argv[1]
    if command == "exec" and len(sys.argv) >= 5 and sys.argv[3] == "--":
        cmd_exec(sys.argv[2], sys.argv[4:])
    elif command == "summary" and len(sys.argv) >= 3:
        cmd_summary(sys.argv[2], sys.argv[3:])
    elif command == "objects" and len(sys.argv) == 3:
        print("\n".join(objects(sys.argv[2])))
    elif command == "smaps" and len(sys.argv) in (3, 4):
        cmd_smaps(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 12)
    elif command == "timeline" and len(sys.argv) in (4, 5):
        cmd_timeline(sys.argv[2], float(sys.argv[3]), sys.argv[4] if len(sys.argv) == 5 else None)
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
