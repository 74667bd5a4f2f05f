"""Writes the outline tests' inputs: a small TrueType font with chosen contours, and fontTools' exact areas of
Debian's fonts' glyphs at 64 px.

    make_outline_cases.py <font out> <areas out>

The font (units per em 1000) maps
  "a" to a 500-unit square whose top edge holds one point twice,
  "b" to a square with its ink from x = 20 to 520 and y = 180 to 680 units,
  "c" to a one-point contour (an anchor) beside a 300-unit square.
Each areas line is "<font path>\t<text>\t<area in square pixels>", the area of the glyph the text's one character
maps to, as fontTools.pens.areaPen.AreaPen measures its curves exactly, scaled to 64 px.
"""
import sys
from array import array

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.areaPen import AreaPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
MPLUS = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf"
SIZE = 64


def glyph(contours):
    """A TrueType glyph of on-curve contours, each a list of (x, y) in font units."""
    g = Glyph()
    points = [p for contour in contours for p in contour]
    g.numberOfContours = len(contours)
    g.coordinates = GlyphCoordinates(points)
    ends, count = [], 0
    for contour in contours:
        count += len(contour)
        ends.append(count - 1)
    g.endPtsOfContours = ends
    g.flags = array("B", [1] * len(points))
    g.program = ttProgram.Program()
    g.program.fromBytecode(b"")
    return g


def empty_glyph():
    g = Glyph()
    g.numberOfContours = 0
    return g


def make_font(path):
    # TrueType outer contours run clockwise with y up.
    contours = {
        "a": [[(100, 0), (100, 500), (300, 500), (300, 500), (600, 500), (600, 0)]],
        "b": [[(20, 180), (20, 680), (520, 680), (520, 180)]],
        "c": [[(800, 300)], [(100, 0), (100, 300), (400, 300), (400, 0)]],
    }
    order = [".notdef", "space"] + sorted(contours)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x20: "space", **{ord(name): name for name in contours}})
    glyphs = {".notdef": empty_glyph(), "space": empty_glyph()}
    glyphs.update({name: glyph(c) for name, c in contours.items()})
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (1000, 0) for name in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Outline Cases", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(path)


def areas(path, texts):
    font = TTFont(path)
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    scale = (SIZE / font["head"].unitsPerEm) ** 2
    lines = []
    for text in texts:
        pen = AreaPen(glyph_set)
        glyph_set[cmap[ord(text)]].draw(pen)
        lines.append(f"{path}\t{text}\t{abs(pen.value) * scale:.6f}")
    return lines


def main():
    font_out, areas_out = sys.argv[1], sys.argv[2]
    make_font(font_out)
    latin = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
    latin += [chr(c) for c in range(ord("a"), ord("z") + 1)]
    latin += [chr(c) for c in range(ord("0"), ord("9") + 1)]
    lines = areas(DEJAVU, latin) + areas(MPLUS, latin + list("機体設定"))
    with open(areas_out, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
