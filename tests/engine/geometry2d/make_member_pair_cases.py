#!/usr/bin/python3
"""Writes seeded point and shape pairs with GEOS's intersects / contains answers (through Shapely) for the
intersects and contains members of Vec2, Rect, RectF and Line.

Usage: make_member_pair_cases.py <output file>

Each line is one case:
  point <shape> <px> <py> <intersects>
  pair <shape a> <shape b> <intersects> <contains or -> <intersection x> <intersection y>
The intersection point is given for two segments that meet in one point, "- -" otherwise. A shape is its kind then
its numbers: rect x y w h (integers), rectf x y w h, line x0 y0 x1 y1, circle x y r, tri (3 points), quad (4 points,
convex), poly (an outer ring clockwise on screen and a hole, as make_pair_cases.py writes them).

Cases where the boundaries touch, or pass within 1e-6 without meeting, are left out (there the engine's half-open
and closed conventions decide on purpose), and so are cases within 1e-3 of a circle's rim, since GEOS sees a circle
as a polygon of 1024 sides.
"""
import math
import os
import random
import sys

from shapely.geometry import LineString, Point, Polygon, box

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pair_cases import fmt_polygon, star  # noqa: E402

NEAR = 1e-6
RIM = 1e-3


def num(v):
    return "%.17g" % v


def make_shape(rng, kind, cx, cy, size):
    """(text, geometry, vertices) of a shape of the kind around (cx, cy)."""
    if kind == "rect":
        x, y = round(cx - size / 2), round(cy - size / 2)
        w, h = max(1, round(size * rng.uniform(0.3, 1.2))), max(1, round(size * rng.uniform(0.3, 1.2)))
        return "rect %d %d %d %d" % (x, y, w, h), box(x, y, x + w, y + h), []
    if kind == "rectf":
        x, y = cx - size * rng.uniform(0.2, 0.8), cy - size * rng.uniform(0.2, 0.8)
        w, h = size * rng.uniform(0.3, 1.2), size * rng.uniform(0.3, 1.2)
        return "rectf %s" % " ".join(map(num, (x, y, w, h))), box(x, y, x + w, y + h), []
    if kind == "line":
        t = rng.uniform(0, 2 * math.pi)
        a = (cx + size * math.cos(t), cy + size * math.sin(t))
        u = t + math.pi + rng.uniform(-1.2, 1.2)
        k = rng.uniform(0.3, 1.2)
        b = (cx + size * k * math.cos(u), cy + size * k * math.sin(u))
        return "line %s" % " ".join(map(num, a + b)), LineString([a, b]), [a, b]
    if kind == "circle":
        r = size * rng.uniform(0.3, 1.0)
        return "circle %s" % " ".join(map(num, (cx, cy, r))), Point(cx, cy).buffer(r, resolution=256), [(cx, cy, r)]
    if kind in ("tri", "quad"):
        n = 3 if kind == "tri" else 4
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
        if rng.random() < 0.5:
            angles.reverse()
        pts = [(cx + size * math.cos(t), cy + size * math.sin(t)) for t in angles]
        g = Polygon(pts)
        if (not g.is_valid) or g.area < 1e-2:
            return None
        return "%s %s" % (kind, " ".join(num(c) for p in pts for c in p)), g, pts
    outer, holes = star(rng, cx, cy, size, rng.randint(5, 12), rng.random() < 0.5)
    g = Polygon(outer, holes)
    if not g.is_valid:
        return None
    return "poly %s" % fmt_polygon(outer, holes), g, outer + [p for h in holes for p in h]


def edge(g):
    return g if isinstance(g, LineString) else g.boundary


def point_cases(rng, count):
    kinds = ["rect", "rectf", "circle", "tri", "quad", "poly"]
    lines = []
    while len(lines) < count:
        kind = kinds[len(lines) % len(kinds)]
        shape = make_shape(rng, kind, rng.uniform(-30, 30), rng.uniform(-30, 30), rng.uniform(2, 25))
        if shape is None:
            continue
        text, g, verts = shape
        for _ in range(8):
            minx, miny, maxx, maxy = g.bounds
            px, py = rng.uniform(minx - 3, maxx + 3), rng.uniform(miny - 3, maxy + 3)
            p = Point(px, py)
            if kind == "circle":
                cx, cy, r = verts[0]
                if abs(math.hypot(px - cx, py - cy) - r) < RIM:
                    continue
            elif g.boundary.distance(p) < NEAR:
                continue
            lines.append("point %s %s %s %d" % (text, num(px), num(py), int(g.intersects(p))))
    return lines


def circle_margin_ok(a, circle, with_contains):
    cx, cy, r = circle
    c = Point(cx, cy)
    if abs(a.distance(c) - r) < RIM:
        return False
    return (not with_contains) or abs(edge(a).distance(c) - r) >= RIM


def pair_cases(rng, per_combination):
    lines = []
    for a_kind in ("rect", "rectf", "line"):
        for b_kind in ("rect", "rectf", "line", "tri", "quad", "poly", "circle"):
            made = 0
            while made < per_combination:
                cx, cy, size = rng.uniform(-30, 30), rng.uniform(-30, 30), rng.uniform(3, 25)
                a = make_shape(rng, a_kind, cx, cy, size)
                # Others near the first shape, smaller: some inside it, some across its edges, some apart.
                reach = size * rng.uniform(0.0, 1.3)
                t = rng.uniform(0, 2 * math.pi)
                b = make_shape(rng, b_kind, cx + reach * math.cos(t), cy + reach * math.sin(t),
                               size * rng.uniform(0.1, 0.7))
                if a is None or b is None:
                    continue
                a_text, ga, _ = a
                b_text, gb, b_verts = b
                with_contains = (a_kind != "line")
                if ga.touches(gb) or (0 < ga.distance(gb) < NEAR) or (0 < edge(ga).distance(edge(gb)) < NEAR):
                    continue
                if b_kind == "circle":
                    if not circle_margin_ok(ga, b_verts[0], with_contains):
                        continue
                elif with_contains and b_kind != "rect":
                    # A corner on the rectangle's edge is where half-open and closed differ.
                    if any(edge(ga).distance(Point(v)) < NEAR for v in b_verts):
                        continue
                contains = ("%d" % int(ga.contains(gb))) if with_contains else "-"
                at = "- -"
                if a_kind == "line" and b_kind == "line":
                    meet = ga.intersection(gb)
                    if meet.geom_type == "Point":
                        at = "%s %s" % (num(meet.x), num(meet.y))
                lines.append("pair %s %s %d %s %s" % (a_text, b_text, int(ga.intersects(gb)), contains, at))
                made += 1
    return lines


def main():
    rng = random.Random(20261219)
    lines = point_cases(rng, 10000) + pair_cases(rng, 480)
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


main()
