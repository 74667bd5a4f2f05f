#!/usr/bin/env python3
"""Where a finished build spent its time, from its .ninja_log and `ninja -t deps`.

Usage: build_profile.py [build-dir] [--top N] [--no-headers]
"""
import argparse
import collections
import os
import re
import subprocess
import sys

COMPILE_SUFFIXES = (".o", ".obj", ".gch", ".pch")
LINK_SUFFIXES = (".a", ".so")


def read_log(path):
    """Latest entry per output; outputs of one command (same times and hash) count once."""
    latest = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        header = f.readline()
        if not header.startswith("# ninja log"):
            sys.exit(f"{path}: not a ninja log")
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 5:
                continue
            start, end, _mtime, output, cmd_hash = parts
            latest[output] = (int(start), int(end), cmd_hash)
    steps = {}
    for output, (start, end, cmd_hash) in latest.items():
        key = (start, end, cmd_hash)
        steps.setdefault(key, []).append(output)
    return [(end - start, start, end, sorted(outs)) for (start, end, _h), outs in steps.items()]


_rules = None


def rules_of(build_dir):
    """Output -> ninja rule, when the build folder still has its build.ninja."""
    global _rules
    if _rules is None:
        _rules = {}
        if os.path.isfile(os.path.join(build_dir, "build.ninja")):
            try:
                text = subprocess.run(["ninja", "-C", build_dir, "-t", "targets", "all"], check=True,
                                      capture_output=True, text=True, errors="replace").stdout
                for line in text.splitlines():
                    out, _, rule = line.rpartition(": ")
                    _rules[out] = rule
            except (OSError, subprocess.CalledProcessError):
                pass
    return _rules


def kind_of(output, build_dir):
    rule = rules_of(build_dir).get(output)
    if rule:
        if "_COMPILER_" in rule:
            return "compile"
        if "_LINKER_" in rule:
            return "link"
        return "other"
    if output.endswith(COMPILE_SUFFIXES):
        return "compile"
    if output.endswith(LINK_SUFFIXES):
        return "link"
    # Without build.ninja: executables are the outputs without a suffix outside CMakeFiles/.
    if "." not in os.path.basename(output) and "CMakeFiles/" not in output:
        return "link"
    return "other"


def target_of(output, kind):
    if kind == "other":
        return "(custom commands)"
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        return m.group(1)
    base = os.path.basename(output)
    m = re.match(r"lib(.+)\.(a|so)$", base)
    if m:
        return m.group(1)
    return base


_unity_dirs = {}


def unity_folder(build_dir, output, source_root):
    """A unity object's folder, read from the sources its batch includes."""
    src = os.path.join(build_dir, output[:-2] if output.endswith(".o") else output)
    if src in _unity_dirs:
        return _unity_dirs[src]
    folders = []
    try:
        with open(src, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r'\s*#include\s+"([^"]+)"', line)
                if m:
                    folders.append(os.path.dirname(m.group(1)))
    except OSError:
        pass
    # The folder most of the batch's sources come from (a batch may add a shared support file).
    folder = collections.Counter(folders).most_common(1)[0][0] if folders else "(unity)"
    if source_root and folder.startswith(source_root + os.sep):
        folder = folder[len(source_root) + 1:]
    _unity_dirs[src] = folder + " [unity]"
    return _unity_dirs[src]


def folder_of(output, build_dir, source_root):
    m = re.search(r"CMakeFiles/[^/]+\.dir/(.+)$", output)
    if not m:
        return "(" + kind_of(output, build_dir) + ")"
    rest = m.group(1)
    if "/Unity/" in "/" + rest:
        return unity_folder(build_dir, output, source_root)
    if rest.startswith("cmake_pch"):
        return "(precompiled headers)"
    folder = os.path.dirname(rest)
    # Objects of files outside the source tree are placed under __/ by CMake.
    return folder or "."


def seconds(ms):
    return f"{ms / 1000:9.1f}"


def print_table(title, rows, total, limit):
    print(f"\n{title}")
    for name, ms, count in rows[:limit]:
        share = 100.0 * ms / total if total else 0.0
        print(f"  {seconds(ms)} s  {share:5.1f} %  {count:5d}  {name}")
    rest = rows[limit:]
    if rest:
        ms = sum(r[1] for r in rest)
        share = 100.0 * ms / total if total else 0.0
        print(f"  {seconds(ms)} s  {share:5.1f} %  {sum(r[2] for r in rest):5d}  ({len(rest)} more)")


def source_root_of(build_dir):
    cache = os.path.join(build_dir, "CMakeCache.txt")
    try:
        with open(cache, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:INTERNAL="):
                    return os.path.realpath(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return None


def header_report(build_dir, source_root, top):
    try:
        text = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True, capture_output=True,
                              text=True, errors="replace").stdout
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"\n(no header counts: ninja -t deps failed: {e})")
        return
    build_real = os.path.realpath(build_dir)
    objects = {}
    current = None
    for line in text.splitlines():
        if not line.strip():
            current = None
            continue
        if not line.startswith(" "):
            name = line.split(":", 1)[0]
            current = [] if name.endswith(COMPILE_SUFFIXES) and not name.endswith((".gch", ".pch")) else None
            if current is not None:
                objects[name] = current
            continue
        if current is not None:
            current.append(line.strip())

    resolved = {}

    def real(p):
        r = resolved.get(p)
        if r is None:
            r = os.path.realpath(p if os.path.isabs(p) else os.path.join(build_dir, p))
            resolved[p] = r
        return r

    lines_cache = {}

    def line_count(p):
        n = lines_cache.get(p)
        if n is None:
            try:
                with open(p, "rb") as f:
                    n = sum(1 for _ in f)
            except OSError:
                n = 0
            lines_cache[p] = n
        return n

    src_dir = os.path.join(source_root, "src") + os.sep if source_root else None
    include_count = collections.Counter()
    system_lines = []
    for obj, deps in objects.items():
        seen = set()
        sys_total = 0
        for dep in deps[1:]:  # the first dependency is the source file itself
            path = real(dep)
            if path in seen:
                continue
            seen.add(path)
            if src_dir and path.startswith(src_dir):
                if not path.endswith((".cpp", ".cc", ".c")):
                    include_count[os.path.relpath(path, source_root)] += 1
            elif (source_root and path.startswith(source_root + os.sep)) or path.startswith(build_real + os.sep):
                continue  # project files outside src/ (tests, generated files)
            else:
                sys_total += line_count(path)
        system_lines.append(sys_total)

    print(f"\nMost included project headers (objects including each, of {len(objects)} objects with deps)")
    for header, n in include_count.most_common(top):
        print(f"  {n:5d}  {header}")
    if system_lines:
        avg = sum(system_lines) / len(system_lines)
        ordered = sorted(system_lines)
        median = ordered[len(ordered) // 2]
        print(f"\nSystem and third-party header lines per object: average {avg:,.0f}, median {median:,.0f}, "
              f"maximum {ordered[-1]:,} ({len(lines_cache)} distinct non-project files)")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build_dir", nargs="?", default="build")
    ap.add_argument("--top", type=int, default=25, help="costliest steps shown")
    ap.add_argument("--no-headers", action="store_true", help="skip the header counts from ninja -t deps")
    args = ap.parse_args()
    build_dir = args.build_dir
    log = os.path.join(build_dir, ".ninja_log")
    if not os.path.isfile(log):
        sys.exit(f"{log}: no such file (is {build_dir} a finished ninja build folder?)")
    source_root = source_root_of(build_dir)

    steps = read_log(log)
    # Outputs the build no longer has (renamed sources, batches of another configuration) are left out.
    known = rules_of(build_dir)
    if known:
        steps = [s for s in steps if any(o in known for o in s[3])]
    sums = collections.Counter()
    counts = collections.Counter()
    per_target = collections.defaultdict(lambda: [0, 0])
    per_folder = collections.defaultdict(lambda: [0, 0])
    for ms, _start, _end, outs in steps:
        kind = kind_of(outs[0], build_dir)
        sums[kind] += ms
        counts[kind] += 1
        t = per_target[target_of(outs[0], kind)]
        t[0] += ms
        t[1] += 1
        if kind == "compile":
            f = per_folder[folder_of(outs[0], build_dir, source_root)]
            f[0] += ms
            f[1] += 1
    total = sum(sums.values())
    # ninja's log has a line per output: a command with several outputs counts once above, once per line here.
    per_line = sum(ms * len(outs) for ms, _s, _e, outs in steps)
    wall = (max(s[2] for s in steps) - min(s[1] for s in steps)) if steps else 0

    print(f"Build folder: {os.path.realpath(build_dir)} ({len(steps)} steps, latest entry per output)")
    for kind in ("compile", "link", "other"):
        print(f"  {kind:8s} {seconds(sums[kind])} s in {counts[kind]:5d} steps")
    print(f"  {'total':8s} {seconds(total)} s; wall {wall / 1000:.1f} s from first start to last end")
    print(f"  {'per line':8s} {seconds(per_line)} s summed over the log's lines (one per output)")

    print(f"\nCostliest {args.top} steps")
    for ms, _s, _e, outs in sorted(steps, reverse=True)[:args.top]:
        print(f"  {seconds(ms)} s  {outs[0]}")

    rows = sorted(((n, v[0], v[1]) for n, v in per_target.items()), key=lambda r: -r[1])
    print_table("Cost per target: seconds, share, steps, target", rows, total, 30)
    rows = sorted(((n, v[0], v[1]) for n, v in per_folder.items()), key=lambda r: -r[1])
    print_table("Compile cost per source folder: seconds, share of compile, objects, folder", rows, sums["compile"], 40)

    if not args.no_headers:
        header_report(build_dir, source_root, 20)


if __name__ == "__main__":
    main()
