#!/usr/bin/env python3
"""Figures of the application frame benchmark (bench/hovrix/app_frame.sh).

    app_frame.py pacing LEGS_FILE
    app_frame.py callgrind LEGS_FILE
    app_frame.py headless LEG1_DUMP LEG2_DUMP LEG3_DUMP LEG4_DUMP [FRAMES]

A legs file holds one line per leg: "<leg> <label> <stamp file> <first frame> <end frame> [<callgrind dump prefix>]",
the frames counted as lines of the frame stamp (bench/hovrix/framestamp.c: monotonic before and after each swap, the
swapping thread's CPU clock before and after it, the process's CPU clock after it, in ns).

pacing: per leg the median, p99 and maximum frame interval (swap start to swap start), the count above 20 ms, the
engine thread's CPU per frame outside the swap and the process's CPU per frame; then the aims against leg 0.
callgrind: per leg the self Ir per frame of the engine thread by group of ELF objects (engine + application, then
the libraries reported apart; what the C and C++ libraries do when a driver calls them counts as the driver's), the
other threads on their own lines (their counts follow the wall time, which valgrind stretches), the engine + application count split by area
from the inclusive cost of the areas' top functions; then the aims.
headless: the same Ir aims from hovrix_scene_frame --legs (the scene with its UI, headless, into an in-memory vertex
batch; only the scene's update and draw collected, FRAMES (300) a leg): what the engine and the application cost
without the OpenGL back end and the driver.
"""
import collections
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "render2d"))
from callgrind_objects import object_costs  # noqa: E402

# Engine + application: the program itself and the libraries its own code runs in.
OWN = [r"/hovrix(_logo_only)?$", r"libstdc\+\+", r"/libc\.so", r"/libm\.so", r"libfmt", r"libfreetype",
       r"libharfbuzz"]
APART = [
    ("Mesa", r"(libgallium|_dri\.so|libGLX_mesa|libglapi|libEGL_mesa|libgbm|libdrm)"),
    ("LLVM", r"libLLVM"),
    ("GL dispatch", r"(libGLdispatch|libGLX\.so|libGL\.so|libOpenGL)"),
    ("GLEW", r"libGLEW"),
    ("X11/xcb", r"(libX11|libxcb|libXext|libXau|libXdmcp|libXrandr|libXi|libXfixes|libXcursor|libXrender|libXss|"
                r"libXxf86vm|libxshmfence)"),
    ("SDL", r"libSDL2"),
    ("JIT (no object)", r"^\?\?\?$"),
]

_TYPE = r"(<[^()]*>)?"
AREAS = [
    ("UI", re.compile(r"^Tarnwick::(UI|MenuUI|MainMenu|MenuPage\w*|WindEditor|WindMeter|AltiMeter|NavigationBar|"
                      r"Information|ToolTip|TutorialMenu|ValueEditor|ImageButton|\w*SelectionButtons|ArrowGauge|"
                      r"UIComponent)" + _TYPE + "::")),
    ("field", re.compile(r"^Tarnwick::Field::")),
    ("drone and shadow", re.compile(r"^Tarnwick::(Player|PlayerShadow|SpriteAnimation)::")),
    ("text shaping", re.compile(r"^(vlk::(detail::)?ShapingFace::|hb_shape)")),
    ("tessellation", re.compile(r"^vlk::(detail::)?ShapeTessellator2D")),
    ("recorder", re.compile(r"^vlk::(detail::)?Renderer2DCommandRecorder::")),
    ("OpenGL back end", re.compile(r"^vlk::(detail::)?(CRenderer2D_GL4|CRenderer_GL4|CRenderer3D_GL4|CTexture_GL4|"
                                   r"CShader_GL4|CMesh_GL4|GL4\w*)::")),
]
# The drone's sprite is drawn by the scene's draw itself.
DRONE_SPRITE = (re.compile(r"^Tarnwick::MainScene::draw\("), re.compile(r"^vlk::(TextureRegion|TexturedQuad)::"))


def read_legs(path):
    legs = []
    for line in open(path):
        fields = line.split()
        if len(fields) >= 5:
            legs.append({"leg": fields[0], "label": fields[1].replace("_", " "), "stamps": fields[2],
                         "first": int(fields[3]), "end": int(fields[4]),
                         "dump": fields[5] if len(fields) > 5 else None})
    return legs


def percentile(sorted_values, q):
    return sorted_values[min(len(sorted_values) - 1, int(q * (len(sorted_values) - 1) + 0.5))]


def pacing(path):
    results = {}
    for leg in read_legs(path):
        rows = [[int(v) for v in line.split()] for line in open(leg["stamps"]) if len(line.split()) == 5]
        rows = rows[leg["first"]:leg["end"] + 1]
        if len(rows) < 3:
            print(f"leg {leg['leg']} ({leg['label']}): too few frames stamped ({len(rows)})")
            continue
        intervals = sorted((b[0] - a[0]) / 1e6 for a, b in zip(rows, rows[1:]))
        # Outside the swap: from the end of one swap to the start of the next, on the swapping thread's clock.
        outside = [(b[2] - a[3]) / 1e6 for a, b in zip(rows, rows[1:])]
        process = (rows[-1][4] - rows[0][4]) / 1e6 / (len(rows) - 1)
        r = {"median": percentile(intervals, 0.5), "p99": percentile(intervals, 0.99), "max": intervals[-1],
             "over20": sum(1 for v in intervals if v > 20.0), "frames": len(intervals),
             "outside": sum(outside) / len(outside), "process": process}
        results.setdefault(leg["leg"], []).append((leg["label"], r))
        print(f"leg {leg['leg']} {leg['label']:<34} {r['frames']:5d} frames: median {r['median']:6.2f} ms, "
              f"p99 {r['p99']:6.2f} ms, max {r['max']:7.2f} ms, {r['over20']:4d} above 20 ms; "
              f"engine thread CPU outside the swap {r['outside']:6.3f} ms/frame, "
              f"process CPU {r['process']:6.3f} ms/frame")
    if "0" not in results:
        return
    ref = results["0"][0][1]
    for key, entries in results.items():
        if key == "0":
            continue
        for label, r in entries:
            print(f"aim leg {key} ({label}): median {r['median'] / ref['median']:.3f} of leg 0 (within 1 %: "
                  f"{'met' if abs(r['median'] / ref['median'] - 1.0) <= 0.01 else 'missed'}), p99 "
                  f"{r['p99'] / ref['p99']:.3f} (at most 1.05: "
                  f"{'met' if r['p99'] <= 1.05 * ref['p99'] else 'missed'}), "
                  f"max {r['max']:.2f} ms vs 2 x leg 0's median {2 * ref['median']:.2f} ms "
                  f"({'met' if r['max'] <= 2 * ref['median'] else 'missed'})")


def group_of(obj):
    if any(re.search(p, obj) for p in OWN):
        return "engine + application"
    for name, pattern in APART:
        if re.search(pattern, obj):
            return name
    return "other"


def calls(path):
    """Every call line of a callgrind file: (caller's object, callee's object, caller, callee, inclusive Ir)."""
    names = {"ob": {}, "fn": {}}
    current = {"ob": "?", "fn": ""}
    callee = {"ob": None, "fn": ""}
    pending = False
    positions = 1
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("positions:"):
                positions = len(line.split()[1:])
                continue
            match = re.match(r"^(c?)(ob|fn)=(?:\((\d+)\))?\s*(.*)$", line)
            if match:
                called, kind, ident, name = match.groups()
                if ident and name:
                    names[kind][ident] = name
                resolved = name if name else names[kind].get(ident, "?")
                if called:
                    callee[kind] = resolved
                else:
                    current[kind] = resolved
                    # A call names its callee's object only where it differs from the caller's.
                    callee["ob"] = None
                continue
            if line.startswith("calls="):
                pending = True
                continue
            if pending and line and (line[0].isdigit() or line[0] in "+-*"):
                pending = False
                fields = line.split()
                cost = int(fields[positions]) if len(fields) > positions else 0
                target = callee["ob"] if callee["ob"] is not None else current["ob"]
                yield current["ob"], target, current["fn"], callee["fn"], cost
                callee["ob"] = None


def library_work_of_others(path):
    """Per group, the inclusive cost of the calls that objects outside the engine + application make into the C and
    C++ libraries of that group (a driver's memcpy, memset and libm calls): library work done for them."""
    costs = collections.Counter()
    for caller, target, _, _, cost in calls(path):
        by = group_of(caller)
        if by != "engine + application" and group_of(target) == "engine + application":
            costs[by] += cost
    return costs


def area_costs(path):
    """Per area, the inclusive cost of the calls into it from outside it (nested calls within an area count once)."""
    costs = collections.Counter()
    for _, _, current, callee, cost in calls(path):
        for area, pattern in AREAS:
            if pattern.search(callee) and not pattern.search(current):
                costs[area] += cost
        if DRONE_SPRITE[0].search(current) and DRONE_SPRITE[1].search(callee):
            costs["drone and shadow"] += cost
    return costs


def has_function(path, pattern):
    regex = re.compile(pattern)
    with open(path, errors="replace") as f:
        return any(line.startswith("fn=") and regex.search(line) for line in f)


def callgrind(path):
    per_leg = {}
    for leg in read_legs(path):
        frames = leg["end"] - leg["first"]
        files = sorted(glob.glob(leg["dump"] + "*")) if leg["dump"] else []
        if not files or frames <= 0:
            print(f"leg {leg['leg']} ({leg['label']}): no callgrind dump")
            continue
        threads = []
        for file in files:
            groups = collections.Counter()
            for obj, cost in object_costs(file).items():
                groups[group_of(obj)] += cost
            threads.append((file, groups))
        # The engine thread is the one that swaps (the frame stamp's wrapper runs on it).
        swapping = [t for t in threads if has_function(t[0], r"SDL_GL_SwapWindow")]
        engine_file, engine = swapping[0] if swapping else max(threads, key=lambda t: t[1]["engine + application"])
        # The libraries' work for the driver (softpipe's memcpy and libm calls above all) is the driver's.
        for group, cost in library_work_of_others(engine_file).items():
            engine["engine + application"] -= cost
            engine[group] += cost
        own = engine["engine + application"] / frames
        per_leg.setdefault(leg["leg"], []).append((leg["label"], own))
        print(f"leg {leg['leg']} {leg['label']} ({frames} frames), engine thread Ir per frame:")
        print(f"  engine + application {own:14.0f}")
        for name, _ in APART + [("other", None)]:
            print(f"  {name:<20} {engine[name] / frames:14.0f}")
        for area, cost in sorted(area_costs(engine_file).items(), key=lambda kv: -kv[1]):
            print(f"    area {area:<18} {cost / frames:12.0f} (inclusive of what it calls, driver work too)")
        for file, groups in threads:
            if file == engine_file:
                continue
            if not groups:
                continue
            role = "thread " + file.rsplit("-", 1)[-1]
            if has_function(file, r"(SDL_RunAudio|vlk::(detail::)?\w*(Audio|Mix)\w*::)"):
                role += " (audio)"
            print(f"  {role:<20} {sum(groups.values()) / frames:14.0f} (all objects)")
    first = lambda key: per_leg[key][0][1] if key in per_leg else None
    l1, l2, l3, l4 = first("1"), first("2"), first("3"), first("4")
    ir_aims(l1, l2, l3, l4)
    if l1:
        print(f"goal: under about 3 M Ir per frame for the engine + application (leg 1: {l1 / 1e6:.2f} M)")


def total_cost(path):
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    return 0


def ir_aims(l1, l2, l3, l4):
    if l1 and l2:
        print(f"aim: leg 1 {l1:.0f} Ir/frame at most 2 x leg 2 {l2:.0f}: ratio {l1 / l2:.2f} "
              f"({'met' if l1 <= 2 * l2 else 'missed'})")
    for key, value in (("3", l3), ("4", l4)):
        if l1 and value:
            print(f"aim: leg {key} {value:.0f} Ir/frame at most 1.5 x leg 1: ratio {value / l1:.2f} "
                  f"({'met' if value <= 1.5 * l1 else 'missed'})")


def headless(dumps, frames):
    labels = ["flight with the HUD and a message", "flight with the UI slid out", "the Config page open",
              "both guide views on and a tool tip"]
    per_leg = []
    for index, path in enumerate(dumps):
        total = total_cost(path) / frames
        per_leg.append(total)
        print(f"leg {index + 1} {labels[index]} ({frames} frames, headless): {total:12.0f} Ir per frame")
        for area, cost in sorted(area_costs(path).items(), key=lambda kv: -kv[1]):
            print(f"    area {area:<18} {cost / frames:12.0f}")
    ir_aims(*(per_leg + [None] * (4 - len(per_leg))))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "headless":
        dumps = [a for a in sys.argv[2:] if not a.isdigit()]
        counts = [int(a) for a in sys.argv[2:] if a.isdigit()]
        headless(dumps, counts[0] if counts else 300)
        sys.exit(0)
    if len(sys.argv) != 3 or sys.argv[1] not in ("pacing", "callgrind"):
        sys.exit(__doc__)
    (pacing if sys.argv[1] == "pacing" else callgrind)(sys.argv[2])
