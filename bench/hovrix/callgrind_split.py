#!/usr/bin/env python3
"""Splits the Ir of hovrix_scene_frame's callgrind dumps into the application's own code and the engine's.

    callgrind_split.py WIDE_DUMP FLIGHT_DUMP [--wide-frames 79] [--flight-frames 3600]

The application's own cost is the self cost of its functions (namespace Tarnwick) plus what they spend in the C and
C++ libraries; the engine's is the inclusive cost of the application's calls into it (namespace vlk), its drawing
those into the 2D renderer, its shapes, textures, transforms and cameras. Prints Ir per frame and the aims.
"""
import argparse
import collections
import re

DRAWING = re.compile(r"^vlk::(CRenderer2DBase|ShapeTessellator2D|Renderer2D|Transformer2D|Scoped\w*2D|Camera2D|"
                     r"(Circle|Ellipse|Line|LineString|Rect|RectF|RoundRect|Triangle|Quad|Polygon|Bezier\d|"
                     r"TextureRegion|TexturedQuad|TexturedCircle|Texture|DrawableText|Font)::)")


def split(path):
    """Inclusive cost of the entry calls (update, draw) and the split of the application's subtree."""
    names = {}
    current = ""
    callee = None
    pending_call = False
    entries = collections.Counter()
    parts = collections.Counter()
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            match = re.match(r"^(fn|cfn)=(?:\((\d+)\))?\s*(.*)$", line)
            if match:
                kind, ident, name = match.groups()
                if ident and name:
                    names[ident] = name
                resolved = name if name else names.get(ident, "?")
                if kind == "fn":
                    current = resolved
                else:
                    callee = resolved
                continue
            if line.startswith("calls="):
                pending_call = True
                continue
            if not line or not (line[0].isdigit() or line[0] in "+-*"):
                continue
            fields = line.split()
            cost = int(fields[1]) if len(fields) > 1 else 0
            app = current.startswith("Tarnwick::") or current.startswith("std::_Function_handler<") and "Tarnwick::" in current
            if pending_call:
                pending_call = False
                if callee.startswith("Tarnwick::MainScene::update(") or callee.startswith("Tarnwick::MainScene::draw("):
                    if not current.startswith("Tarnwick::"):
                        entries["update" if "::update(" in callee else "draw"] += cost
                if app:
                    callee_app = callee.startswith("Tarnwick::") or (
                        callee.startswith("std::_Function_handler<") and "Tarnwick::" in callee)
                    if callee_app:
                        pass  # counted in the callee's own lines
                    elif callee.startswith("vlk::"):
                        parts["engine drawing" if DRAWING.match(callee) else "engine other"] += cost
                    else:
                        parts["application (libraries)"] += cost
            elif app:
                parts["application (own)"] += cost
    return entries, parts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wide")
    parser.add_argument("flight")
    parser.add_argument("--wide-frames", type=int, default=79)
    parser.add_argument("--flight-frames", type=int, default=3600)
    args = parser.parse_args()
    wide_entries, wide = split(args.wide)
    entries, parts = split(args.flight)
    n = args.flight_frames
    print(f"flight, Ir per frame ({n} frames):")
    print(f"  update:     {entries['update'] / n:12.0f}")
    print(f"  world draw: {entries['draw'] / n:12.0f}")
    for key in ("application (own)", "application (libraries)", "engine drawing", "engine other"):
        print(f"  {key + ':':26s}{parts[key] / n:12.0f}")
    own = parts["application (own)"] + parts["application (libraries)"]
    if parts["engine drawing"]:
        print(f"application / engine drawing: {own / parts['engine drawing']:.3f} (aim: at most 0.25)")
    wide_drawing = wide["engine drawing"] / args.wide_frames
    print(f"widest view (scale 0.1), engine drawing per frame: {wide_drawing:.0f}")
    if parts["engine drawing"]:
        print(f"widest view / scale 1, engine drawing: {wide_drawing / (parts['engine drawing'] / n):.2f} (aim: at most 2)")


if __name__ == "__main__":
    main()
