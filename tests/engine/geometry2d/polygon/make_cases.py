#!/usr/bin/python3
"""Writes seeded polygon cases with GEOS's answers (through Shapely) for the polygon tests.

Usage: make_cases.py <output file>

Coordinates are screen coordinates (y down): a ring that runs clockwise on screen is counter-clockwise for GEOS.
Lines of the output:
  case <kind> <id>           kind is "ring" (validity and measures) or "repair" (a self-crossing ring)
  outer <n> x y ...          the outer ring, open
  hole <n> x y ...           one line per hole
  valid <0|1>                ring cases: valid, oriented as the engine wants and without repeated points
  measures <area> <cx> <cy> <length> <hullArea>   valid ring cases: the centroid is the outer ring's alone
  union <x> <y> <w> <h> <pieces> <area>           valid ring cases: union with a rectangle
  pieces <count> <area>      repair cases
  end
"""
import math
import random
import sys

from shapely.geometry import LinearRing, LineString, MultiPoint, Polygon, box
from shapely.ops import polygonize, unary_union


def star_ring(rng, cx, cy, r_min, r_max, n, clockwise):
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
    radii = [rng.uniform(r_min, r_max) for _ in range(n)]
    points = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a, r in zip(angles, radii)]
    # Increasing angle with y down runs clockwise on screen.
    return points if clockwise else points[::-1]


def fmt_ring(tag, ring):
    return "%s %d %s" % (tag, len(ring), " ".join("%.17g %.17g" % p for p in ring))


def no_repeats(ring):
    return len(set(ring)) == len(ring)


def expected_valid(outer, holes):
    if len(outer) < 3 or any(len(h) < 3 for h in holes):
        return False
    polygon = Polygon(outer, holes)
    if not polygon.is_valid:
        return False
    if not LinearRing(outer).is_ccw:
        return False
    if any(LinearRing(h).is_ccw for h in holes):
        return False
    return no_repeats(outer) and all(no_repeats(h) for h in holes)


def ring_case(rng, index, out):
    cx, cy = rng.uniform(-500, 500), rng.uniform(-500, 500)
    r_min = rng.uniform(50, 200)
    r_max = r_min * rng.uniform(1.05, 2.0)
    outer = star_ring(rng, cx, cy, r_min, r_max, rng.randint(12, 40), True)
    holes = []
    for _ in range(rng.randint(0, 3)):
        d = rng.uniform(0, 0.6 * r_min)
        a = rng.uniform(0, 2 * math.pi)
        hr = rng.uniform(0.05, 0.25) * r_min
        holes.append(star_ring(rng, cx + d * math.cos(a), cy + d * math.sin(a), hr * 0.7, hr, rng.randint(3, 12),
                               False))

    fault = rng.random()
    if fault < 0.06:
        outer = outer[::-1]
    elif fault < 0.12:
        k = rng.randrange(len(outer))
        outer.insert(rng.randrange(len(outer)), outer[k])
    elif fault < 0.18 and len(outer) > 5:
        i = rng.randrange(len(outer) - 3)
        outer[i], outer[i + 2] = outer[i + 2], outer[i]
    elif fault < 0.24 and holes:
        holes[0] = [(x + 2 * r_max, y) for x, y in holes[0]]
    elif fault < 0.28 and holes:
        holes[0] = holes[0][::-1]

    out.write("case ring %d\n" % index)
    out.write(fmt_ring("outer", outer) + "\n")
    for h in holes:
        out.write(fmt_ring("hole", h) + "\n")

    valid = expected_valid(outer, holes)
    out.write("valid %d\n" % (1 if valid else 0))

    if valid:
        polygon = Polygon(outer, holes)
        centroid = Polygon(outer).centroid
        hull = MultiPoint(outer).convex_hull
        out.write("measures %.17g %.17g %.17g %.17g %.17g\n" % (polygon.area, centroid.x, centroid.y, polygon.length,
                                                               hull.area))
        w, h = rng.uniform(10, 300), rng.uniform(10, 300)
        x, y = cx + rng.uniform(-1.5, 1.5) * r_max - w / 2, cy + rng.uniform(-1.5, 1.5) * r_max - h / 2
        united = unary_union([polygon, box(x, y, x + w, y + h)])
        count = 1 if united.geom_type == "Polygon" else len(united.geoms)
        out.write("union %.17g %.17g %.17g %.17g %d %.17g\n" % (x, y, w, h, count, united.area))

    out.write("end\n")


def winding_number(ring, p):
    """Winding number of the closed ring about p."""
    wn = 0
    px, py = p
    n = len(ring)
    for i in range(n):
        (x0, y0), (x1, y1) = ring[i], ring[(i + 1) % n]
        side = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0)
        if y0 <= py < y1 and side > 0:
            wn += 1
        elif y1 <= py < y0 and side < 0:
            wn -= 1
    return wn


def repair_case(rng, index, out):
    """A random self-crossing ring whose every bounded face is wound, so the union of the faces is the dissolve."""
    while True:
        n = rng.randint(4, 12)
        ring = [(round(rng.uniform(0, 100), 3), round(rng.uniform(0, 100), 3)) for _ in range(n)]
        if not no_repeats(ring):
            continue
        line = LineString(ring + [ring[0]])
        if line.is_simple:
            continue
        faces = list(polygonize(unary_union(line)))
        if not faces or any(f.area < 1e-6 for f in faces):
            continue
        if any(winding_number(ring, f.representative_point().coords[0]) == 0 for f in faces):
            continue
        break

    united = unary_union(faces)
    count = 1 if united.geom_type == "Polygon" else len(united.geoms)
    out.write("case repair %d\n" % index)
    out.write(fmt_ring("outer", ring) + "\n")
    out.write("pieces %d %.17g\n" % (count, united.area))
    out.write("end\n")


def main():
    rng = random.Random(20261217)
    with open(sys.argv[1], "w", encoding="ascii") as out:
        for i in range(2000):
            ring_case(rng, i, out)
        for i in range(300):
            repair_case(rng, i, out)


if __name__ == "__main__":
    main()
