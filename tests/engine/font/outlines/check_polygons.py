"""Checks glyph polygons against Shapely (GEOS), independently of the engine's own hole assignment.

    check_polygons.py <dump>

The dump holds blocks of lines: "glyph <checks> <name>" (checks "all", or "valid" for validity alone), then "ring x y x y ..." for each open ring, then for each polygon
"polygon", "outer x y ..." and "hole x y ..." lines. Each glyph's polygons must be valid, their area must equal the
rings' net area within 1e-6 relative, and they must cover what Shapely's even-odd assembly of the same rings covers
(union of the clockwise rings minus the others, y down) up to 1e-6 of the glyph's area. Prints one line per glyph
that fails and "checked <n> glyphs"; exits 1 when one failed.
"""
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union


def points(fields):
    values = [float(v) for v in fields]
    return list(zip(values[0::2], values[1::2]))


def signed_area(ring):
    # Shoelace with y down: clockwise on screen is positive here.
    total = 0.0
    for (x1, y1), (x2, y2) in zip(ring, ring[1:] + ring[:1]):
        total += x1 * y2 - x2 * y1
    return total / 2.0


def read(path):
    glyphs = []
    with open(path, encoding="utf-8") as dump:
        for line in dump:
            fields = line.split()
            if not fields:
                continue
            kind = fields[0]
            if kind == "glyph":
                glyphs.append({"checks": fields[1], "name": " ".join(fields[2:]), "rings": [], "polygons": []})
            elif kind == "ring":
                glyphs[-1]["rings"].append(points(fields[1:]))
            elif kind == "polygon":
                glyphs[-1]["polygons"].append({"outer": [], "holes": []})
            elif kind == "outer":
                glyphs[-1]["polygons"][-1]["outer"] = points(fields[1:])
            elif kind == "hole":
                glyphs[-1]["polygons"][-1]["holes"].append(points(fields[1:]))
    return glyphs


def check(glyph):
    failures = []
    shapes = [Polygon(p["outer"], p["holes"]) for p in glyph["polygons"]]
    for i, shape in enumerate(shapes):
        if not shape.is_valid:
            failures.append(f"polygon {i} is not valid")
    if glyph["checks"] == "valid":
        return failures
    area = sum(shape.area for shape in shapes)
    ring_area = abs(sum(signed_area(r) for r in glyph["rings"] if len(r) >= 3))
    if abs(area - ring_area) > 1e-6 * max(ring_area, 1.0):
        failures.append(f"area {area!r} against the rings' {ring_area!r}")
    rings = [r for r in glyph["rings"] if len(r) >= 3]
    outers = [Polygon(r).buffer(0) for r in rings if signed_area(r) > 0]
    others = [Polygon(r).buffer(0) for r in rings if signed_area(r) <= 0]
    even_odd = unary_union(outers).difference(unary_union(others)) if outers else Polygon()
    ours = unary_union(shapes) if shapes else Polygon()
    difference = ours.symmetric_difference(even_odd).area
    if difference > 1e-6 * max(ring_area, 1.0):
        failures.append(f"differs from the even-odd assembly by {difference!r}")
    return failures


def main():
    glyphs = read(sys.argv[1])
    failed = 0
    for glyph in glyphs:
        failures = check(glyph)
        if failures:
            failed += 1
            print(f"{glyph['name']}: " + "; ".join(failures))
    print(f"checked {len(glyphs)} glyphs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
