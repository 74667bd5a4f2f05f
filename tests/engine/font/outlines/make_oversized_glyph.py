"""Writes a damaged TrueType font: units per em 100, "a" a 50-unit square, "b" a contour of 8000 by 14712 units
(1920 x 3531 pixels at size 24), with the head table's box left at the size of "a", as a damaged font gives it.

    make_oversized_glyph.py <font out> [<fuzz input out>]

The fuzz input is the font behind one byte that chooses face 0, no style and the SDF method.
"""
import sys
from array import array

from fontTools.fontBuilder import FontBuilder
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates


def glyph(contour):
    g = Glyph()
    g.numberOfContours = 1
    g.coordinates = GlyphCoordinates(contour)
    g.endPtsOfContours = [len(contour) - 1]
    g.flags = array("B", [1] * len(contour))
    g.program = ttProgram.Program()
    g.program.fromBytecode(b"")
    return g


def empty_glyph():
    g = Glyph()
    g.numberOfContours = 0
    return g


def main():
    path = sys.argv[1]
    order = [".notdef", "space", "a", "b"]
    fb = FontBuilder(100, isTTF=True)
    fb.setupGlyphOrder(order)
    # "o" and "f" lead the fuzz target's text.
    fb.setupCharacterMap({0x20: "space", ord("a"): "a", ord("b"): "b", ord("o"): "b", ord("f"): "a"})
    fb.setupGlyf({
        ".notdef": empty_glyph(),
        "space": empty_glyph(),
        "a": glyph([(10, 0), (10, 50), (60, 50), (60, 0)]),
        "b": glyph([(0, 0), (0, 14712), (8000, 14712), (8000, 0)]),
    })
    fb.setupHorizontalMetrics({name: (70, 0) for name in order})
    fb.setupHorizontalHeader(ascent=80, descent=-20)
    fb.setupNameTable({"familyName": "Oversized Glyph", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=80, sTypoDescender=-20, usWinAscent=80, usWinDescent=20)
    fb.setupPost()
    fb.font.recalcBBoxes = False
    head = fb.font["head"]
    head.xMin, head.yMin, head.xMax, head.yMax = 10, 0, 60, 50
    fb.save(path)
    if len(sys.argv) > 2:
        with open(path, "rb") as font, open(sys.argv[2], "wb") as out:
            out.write(bytes([0x20]) + font.read())


if __name__ == "__main__":
    main()
