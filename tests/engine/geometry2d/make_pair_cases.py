#!/usr/bin/python3
"""Writes seeded polygon pairs with GEOS's contains / intersects answers (through Shapely) for the pair tests that
rest on the geometry library.

Usage: make_pair_cases.py <output file>

Each line: <kind> <contains> <intersects> <polygon> <other>, kind one of rect, tri, quad, poly. A polygon is
<n> x y ... <m> x y ... (outer ring clockwise on screen, then a hole of m points, m may be 0). The other shape is
a rectangle x y w h (integers), a triangle or a convex quad as its corners, or a polygon as above. Pairs whose
boundaries touch, or pass within 1e-6 without meeting, are left out: there the open-interval prefilters decide on
purpose.
"""
import math
import random
import sys

from shapely.geometry import Polygon, box


def star(rng, cx, cy, r, n, hole):
    # Increasing angle with y down runs clockwise on screen.
    outer = []
    for i in range(n):
        t = 2 * math.pi * i / n
        k = rng.uniform(0.55, 1.0)
        outer.append((cx + r * k * math.cos(t), cy + r * k * math.sin(t)))
    holes = []
    if hole:
        h = r * rng.uniform(0.15, 0.35)
        holes.append([(cx - h, cy - h), (cx - h, cy + h), (cx + h, cy + h), (cx + h, cy - h)])
    return outer, holes


def fmt_polygon(outer, holes):
    hole = holes[0] if holes else []
    return "%d %s %d %s" % (len(outer), " ".join("%.17g %.17g" % p for p in outer), len(hole),
                            " ".join("%.17g %.17g" % p for p in hole))


def main():
    rng = random.Random(20261217)
    lines = []
    counts = {"rect": 0, "tri": 0, "quad": 0, "poly": 0}
    while min(counts.values()) < 400:
        kind = rng.choice(list(counts))
        if counts[kind] >= 400:
            continue
        cx, cy, r = rng.uniform(-20, 20), rng.uniform(-20, 20), rng.uniform(20, 50)
        outer, holes = star(rng, cx, cy, r, rng.randint(6, 16), rng.random() < 0.6)
        a = Polygon(outer, holes)
        if not a.is_valid:
            continue
        # Others near the polygon, many of them inside it.
        ox, oy = cx + rng.uniform(-r, r), cy + rng.uniform(-r, r)
        size = rng.uniform(1, r * 0.8)
        if kind == "rect":
            x, y = round(ox - size / 2), round(oy - size / 2)
            w, h = max(1, round(size * rng.uniform(0.3, 1))), max(1, round(size * rng.uniform(0.3, 1)))
            b = box(x, y, x + w, y + h)
            other = "%d %d %d %d" % (x, y, w, h)
        elif kind in ("tri", "quad"):
            n = 3 if kind == "tri" else 4
            angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
            if rng.random() < 0.5:
                angles.reverse()
            pts = [(ox + size * math.cos(t), oy + size * math.sin(t)) for t in angles]
            b = Polygon(pts)
            if not b.is_valid or b.area < 1e-3:
                continue
            other = " ".join("%.17g %.17g" % p for p in pts)
        else:
            bo, bh = star(rng, ox, oy, size, rng.randint(5, 12), rng.random() < 0.3)
            b = Polygon(bo, bh)
            if not b.is_valid:
                continue
            other = fmt_polygon(bo, bh)
        gap = a.boundary.distance(b.boundary)
        if a.touches(b) or (0 < gap < 1e-6):
            continue
        counts[kind] += 1
        lines.append("%s %d %d %s %s" % (kind, int(a.contains(b)), int(a.intersects(b)), fmt_polygon(outer, holes),
                                         other))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
