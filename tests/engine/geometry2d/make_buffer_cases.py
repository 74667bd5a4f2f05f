#!/usr/bin/env python3
"""Writes seeded buffer and simplification cases with GEOS's answers (through Debian's python3-shapely).

Usage: make_buffer_cases.py OUTPUT_FILE. One case per line, fields separated by spaces, numbers in repr form:
  line ROUND CLOSED DISTANCE QUALITY AREA HOLES N x y ...
      a line string buffer (a closed one buffered by GEOS as a ring);
      ROUND 1: round joins with QUALITY points per circle, round ends unless the ends meet; 0: mitre 5, flat ends
  poly ROUND DISTANCE AREA HOLES RINGS (N x y ...)...
      a polygon buffer, outer ring then holes (open, clockwise on screen outside, the other way round the holes);
      ROUND 1: round joins by division (GEOS resolution 16); 0: mitre limit 5
  cross ROUND CLOSED DISTANCE QUALITY AREA HOLES N x y ...
      a line string that crosses itself, as "line"; compared by area and holes for both joins (no corner sharp
      enough to reach the mitre limit, where Boost shortens the tip and GEOS bevels it)
  corners DISTANCE AREA N x y ...   a convex quad or triangle grown with unlimited mitres
  simplify DISTANCE N x y ... M x y ...   an open line string and GEOS's Douglas-Peucker result
Only cases where GEOS gives exactly one polygon are written, so the hole counts and areas compare one piece each.
"""
import math
import random
import sys

from shapely.geometry import LinearRing, LineString, Polygon

ROUND, FLAT, MITRE = 1, 2, 2

# Line strings found crossing themselves where Boost.Geometry 1.74 keeps the wrong ring (a hole for the outline,
# an invented hole) or a sliver hole between offset sides that nearly meet: (round, closed, distance, quality,
# points).
KEPT_CROSSINGS = [
    (0, 0, 2.0, 32, [
        (15.387574897928282, 9.386309557459363), (-4.345100284840143, -33.15104568872386),
        (-33.06809870467517, 20.354739023031563), (21.107431046102718, 12.469358260870806),
        (-1.4693591841677005, -23.1318665319664)
    ]),
    (0, 0, 3.5, 24, [
        (0.01512105500111005, 3.1211776115081946), (20.136943546057836, -24.474585582306084),
        (-16.589900941810765, -17.0358838582165), (2.9602082064346718, 6.396559643865551)
    ]),
    (1, 0, 5.0, 32, [
        (15.101355622274966, 4.238996761902243), (17.03193712879969, -20.597217552895167),
        (9.637698873380387, -32.713509050012476), (-37.325071377841084, -23.8929530139405),
        (8.878407701987499, 16.513178524853735), (-6.016274768410881, -18.17742341645946),
        (13.663560772224372, -28.620198534174683), (13.445346268224547, -27.335949505562454),
        (3.8004944820338977, 30.088006843487534), (37.74317705379556, -0.14900545970097312),
        (-38.03199763855165, -5.1074588545424575), (4.095705841304927, -29.057618475750743)
    ]),
    (1, 1, 8.0, 32, [
        (-38.46254370080926, -11.289056772751913), (-38.27222038131849, 4.352584908211554),
        (-39.301063723362184, 12.069403220437913), (-31.41711172371007, 10.569427565169669),
        (-9.171724975697462, -31.95135963732244), (22.33131743694411, -34.72660729066237),
        (-12.683932661673047, -4.7778524187482745), (7.238194022070431, -16.73737355424101)
    ]),
    (1, 1, 5.0, 48, [
        (-21.68927415338394, -12.4457589498585), (16.49704289399093, 7.796537338938592),
        (-23.65119651363612, -35.407543577889015), (27.473262242758437, -30.67510081197737),
        (22.036979783037978, 32.40504999536371), (16.784794223908072, 16.832222653950765),
        (-18.623594230971968, 27.378773494292886), (-11.928084364164881, 32.4487608304282),
        (-16.77070361254115, -12.326681474519184), (7.33265054425064, -38.83322759969873),
        (2.119129118962995, 18.156773648789006), (-32.311428636825006, 18.716401648721927)
    ]),
    (0, 0, 5.0, 48, [
        (35.11220671244085, 3.5064438647281477), (-18.2410774523811, 13.77547760557291),
        (-0.016971733069190975, -4.053285725107131), (26.236794925614305, 23.338421319902565),
        (34.9615811493742, 32.482718559069866), (-24.167599374280726, 36.776694670440165),
        (2.673652169161997, -2.9575536812971492), (6.162859179844233, -21.953015029061422),
        (-7.112336573277716, -11.585820689958048), (23.729915579279286, -9.746487956377898)
    ]),
]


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


def sharpest_turn(points, closed):
    """The smallest corner angle in degrees at the line's inner points (every point when closed)."""
    smallest = 180.0
    indices = range(len(points)) if closed else range(1, len(points) - 1)
    for i in indices:
        a, b, c = points[i - 1], points[i], points[(i + 1) % len(points)]
        u = (a[0] - b[0], a[1] - b[1])
        v = (c[0] - b[0], c[1] - b[1])
        lengths = math.hypot(*u) * math.hypot(*v)
        if lengths == 0:
            return 0.0
        cosine = (u[0] * v[0] + u[1] * v[1]) / lengths
        smallest = min(smallest, math.degrees(math.acos(max(-1.0, min(1.0, cosine)))))
    return smallest


def crossings(points, closed):
    """How many pairs of non-adjacent sides cross."""
    sides = [(points[i], points[i + 1]) for i in range(len(points) - 1)]
    if closed:
        sides.append((points[-1], points[0]))
    count = 0
    for i in range(len(sides)):
        for j in range(i + 2, len(sides)):
            if closed and i == 0 and j == len(sides) - 1:
                continue
            if LineString(sides[i]).crosses(LineString(sides[j])):
                count += 1
    return count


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

    # Line strings that cross themselves: points anywhere in a box, so that most sides cross others, and the kept
    # ones. A generator of their own keeps the cases above as they were.
    rng = random.Random(20270111)
    kept = list(KEPT_CROSSINGS)
    while len([l for l in lines if l.startswith("cross")]) < 200 + len(KEPT_CROSSINGS):
        was_kept = bool(kept)
        if kept:
            round_joins, closed, distance, quality, points = kept.pop(0)
        else:
            closed = rng.random() < 0.5
            round_joins = rng.random() < 0.5
            points = [(rng.uniform(-40, 40), rng.uniform(-40, 40)) for _ in range(rng.randint(4, 12))]
            if crossings(points, closed) == 0:
                continue
            if not round_joins and sharpest_turn(points, closed) < 30:
                continue
            distance = rng.choice([1.0, 2.0, 3.5, 5.0, 8.0])
            quality = rng.choice([24, 32, 48, 64])
        geometry = LinearRing(points) if closed else LineString(points)
        if round_joins:
            cap = ROUND if not closed else FLAT
            result = geometry.buffer(distance, resolution=quality // 4, cap_style=cap, join_style=ROUND)
        else:
            result = geometry.buffer(distance, cap_style=FLAT, join_style=MITRE, mitre_limit=5.0)
        if not single(result):
            if was_kept:
                raise SystemExit("a kept crossing case is no longer one polygon for GEOS")
            continue
        lines.append(" ".join(["cross", str(int(round_joins)), str(int(closed)), repr(distance), str(quality),
                               repr(result.area), str(len(result.interiors))] + numbers(points)))

    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
