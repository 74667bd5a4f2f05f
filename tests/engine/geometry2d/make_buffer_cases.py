#!/usr/bin/env python3
"""Writes seeded buffer and simplification cases with GEOS's answers (through Debian's python3-shapely).

Usage: make_buffer_cases.py OUTPUT_FILE. One case per line, fields separated by spaces, numbers in repr form:
  line ROUND CLOSED DISTANCE QUALITY AREA HOLES N x y ...
      a line string buffer (a closed one buffered by GEOS as a ring);
      ROUND 1: round joins with QUALITY points per circle, round ends unless the ends meet; 0: mitre 5, flat ends
  poly ROUND DISTANCE AREA HOLES RINGS (N x y ...)...
      a polygon buffer, outer ring then holes (open, clockwise on screen outside, the other way round the holes);
      ROUND 1: round joins by division (GEOS resolution 16); 0: mitre limit 5
  corners DISTANCE AREA N x y ...   a convex quad or triangle grown with unlimited mitres
  simplify DISTANCE N x y ... M x y ...   an open line string and GEOS's Douglas-Peucker result
Only cases where GEOS gives exactly one polygon are written, so the hole counts and areas compare one piece each.
"""
import math
import random
import sys

from shapely.geometry import LinearRing, LineString, Polygon

ROUND, FLAT, MITRE = 1, 2, 2


def numbers(points):
    return [str(len(points))] + [repr(float(c)) for p in points for c in p]


def star(rng, cx, cy, r_min, r_max, n, clockwise=True):
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
    if not clockwise:
        angles.reverse()
    return [(cx + rng.uniform(r_min, r_max) * math.cos(a), cy + rng.uniform(r_min, r_max) * math.sin(a))
            for a in angles]


def random_walk(rng, n):
    points = [(rng.uniform(-50, 50), rng.uniform(-50, 50))]
    for _ in range(n - 1):
        a = rng.uniform(0, 2 * math.pi)
        step = rng.uniform(5, 30)
        points.append((points[-1][0] + step * math.cos(a), points[-1][1] + step * math.sin(a)))
    return points


def sharpest_corner(ring):
    """The smallest corner angle of the ring in degrees."""
    smallest = 180.0
    for i in range(len(ring)):
        a, b, c = ring[i - 1], ring[i], ring[(i + 1) % len(ring)]
        u = (a[0] - b[0], a[1] - b[1])
        v = (c[0] - b[0], c[1] - b[1])
        cosine = (u[0] * v[0] + u[1] * v[1]) / (math.hypot(*u) * math.hypot(*v))
        smallest = min(smallest, math.degrees(math.acos(max(-1.0, min(1.0, cosine)))))
    return smallest


def single(geometry):
    """One polygon, without holes so small that their presence depends on where the arc points fall."""
    return (geometry.geom_type == "Polygon" and not geometry.is_empty
            and all(Polygon(hole).area >= 1.0 for hole in geometry.interiors))


def main():
    rng = random.Random(20261217)
    lines = []

    # Line strings, open and closed, round and mitred.
    while len([l for l in lines if l.startswith("line")]) < 240:
        closed = rng.random() < 0.5
        round_joins = rng.random() < 0.6
        if closed:
            # A closed ring with joins at every corner. (GEOS, like Boost, loses holes when handed the ring as a line
            # that runs on over p0 -> p1 a second time.)
            points = star(rng, 0, 0, 20, 60, rng.randint(3, 9))
            geometry = LinearRing(points)
        else:
            points = random_walk(rng, rng.randint(2, 10))
            geometry = LineString(points)
        distance = rng.choice([1.0, 2.5, 4.0, 7.5])
        # Below about 24 points per circle Boost and GEOS place their arc points differently enough to differ by
        # more than 0.1 % in area, which says nothing about either.
        quality = rng.choice([24, 32, 48, 64])
        ends_meet = points[0] == points[-1]
        if round_joins:
            cap = ROUND if (not closed and not ends_meet) else FLAT
            result = geometry.buffer(distance, resolution=quality // 4, cap_style=cap, join_style=ROUND)
        else:
            result = geometry.buffer(distance, cap_style=FLAT, join_style=MITRE, mitre_limit=5.0)
        if not single(result):
            continue
        lines.append(" ".join(["line", str(int(round_joins)), str(int(closed)), repr(distance), str(quality),
                               repr(result.area), str(len(result.interiors))] + numbers(points)))

    # Polygons with up to three holes, grown and shrunk.
    while len([l for l in lines if l.startswith("poly")]) < 160:
        outer = star(rng, 0, 0, 70, 100, rng.randint(5, 14))
        holes = []
        for k in range(rng.randint(0, 3)):
            a = (2 * math.pi * k / 3) + rng.uniform(-0.3, 0.3)
            holes.append(star(rng, 35 * math.cos(a), 35 * math.sin(a), 5, 12, rng.randint(3, 7), clockwise=False))
        polygon = Polygon(outer, holes)
        if not polygon.is_valid:
            continue
        round_joins = rng.random() < 0.5
        distance = rng.choice([-3.0, -1.0, 1.5, 4.0])
        # Boost 1.74 misplaces the joins of sharp corners on the inner side by up to 1 % in area.
        if distance < 0 and sharpest_corner(outer) < 40:
            continue
        if round_joins:
            result = polygon.buffer(distance, resolution=16, join_style=ROUND)
        else:
            result = polygon.buffer(distance, join_style=MITRE, mitre_limit=5.0)
        if not single(result):
            continue
        fields = ["poly", str(int(round_joins)), repr(distance), repr(result.area), str(len(result.interiors)),
                  str(1 + len(holes))] + numbers(outer)
        for hole in holes:
            fields += numbers(hole)
        lines.append(" ".join(fields))

    # Quads and triangles in either corner order, unlimited mitres.
    while len([l for l in lines if l.startswith("corners")]) < 80:
        # Convex corners on a circle, grown: Boost 1.74 with a huge mitre limit misplaces concave joins (shrinking,
        # or a concave quad) by up to 0.5 % in area, which GEOS does not.
        radius = rng.uniform(10, 40)
        corners = star(rng, 0, 0, radius, radius, rng.choice([3, 4]), clockwise=rng.random() < 0.5)
        polygon = Polygon(corners)
        if not polygon.is_valid:
            continue
        distance = rng.choice([0.5, 2.0, 5.0])
        result = polygon.buffer(distance, join_style=MITRE, mitre_limit=65536.0)
        if not single(result):
            continue
        lines.append(" ".join(["corners", repr(distance), repr(result.area)] + numbers(corners)))

    # Douglas-Peucker on random walks.
    for _ in range(200):
        points = random_walk(rng, rng.randint(3, 30))
        distance = rng.choice([0.5, 2.0, 5.0, 12.0])
        result = LineString(points).simplify(distance, preserve_topology=False)
        lines.append(" ".join(["simplify", repr(distance)] + numbers(points) + numbers(list(result.coords))))

    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
