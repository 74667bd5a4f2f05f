#!/usr/bin/env python3
"""Draws the menu's six picture buttons: white glyphs on transparent.

Usage: icons.py <output folder>

Writes into the output folder:
  drone.png, wind.png, controller.png, gear.png, power.png   180 x 180 (shown at about 48 px, 67 px hovered)
  return.png                                                 200 x 200 (shown at 40 px)

Each glyph is drawn as a coverage mask at four times the size and box-filtered down; the colour is white in every
pixel, so no dark fringe reaches the mip levels. No stroke is narrower than 12 px, so each survives the reduction to
its shown size. The glyph is then moved by whole pixels so that its ink's centre of mass sits at the picture's centre.
There is no time or random input: every run writes the same bytes.
"""

import math
import os
import sys

from PIL import Image, ImageDraw

SUPER = 4
MIN_STROKE = 12


class Canvas:
    """A coverage mask in output units, drawn at SUPER times the size."""

    def __init__(self, size):
        self.size = size
        self.mask = Image.new("L", (size * SUPER, size * SUPER), 0)
        self.draw = ImageDraw.Draw(self.mask)

    @staticmethod
    def s(value):
        return round(value * SUPER)

    def box(self, cx, cy, rx, ry):
        return [self.s(cx - rx), self.s(cy - ry), self.s(cx + rx), self.s(cy + ry)]

    def disc(self, cx, cy, r, ink=255):
        self.draw.ellipse(self.box(cx, cy, r, r), fill=ink)

    def ring(self, cx, cy, r, width):
        """A circle whose stroke is centred on radius r."""
        assert width >= MIN_STROKE
        self.draw.ellipse(self.box(cx, cy, r + width / 2, r + width / 2), outline=255, width=self.s(width))

    def line(self, points, width, ink=255):
        """A polyline with round caps and joints."""
        assert width >= MIN_STROKE or ink == 0
        pts = [(self.s(x), self.s(y)) for x, y in points]
        self.draw.line(pts, fill=ink, width=self.s(width), joint="curve")
        for x, y in points:
            self.disc(x, y, width / 2, ink)

    def arc(self, cx, cy, r, start, end, width, caps=True):
        """An arc centred on radius r from start to end degrees (clockwise on screen, 0 = right)."""
        assert width >= MIN_STROKE
        outer = r + width / 2
        self.draw.arc(self.box(cx, cy, outer, outer), start, end, fill=255, width=self.s(width))
        if caps:
            for angle in (start, end):
                a = math.radians(angle)
                self.disc(cx + r * math.cos(a), cy + r * math.sin(a), width / 2)

    def rounded(self, x0, y0, x1, y1, radius, ink=255):
        self.draw.rounded_rectangle([self.s(x0), self.s(y0), self.s(x1), self.s(y1)], radius=self.s(radius), fill=ink)

    def polygon(self, points, ink=255):
        self.draw.polygon([(self.s(x), self.s(y)) for x, y in points], fill=ink)

    def finish(self):
        mask = centred(self.mask)
        alpha = mask.reduce(SUPER)
        out = Image.new("RGBA", (self.size, self.size), (255, 255, 255, 0))
        out.putalpha(alpha)
        return out


def centred(mask):
    """The mask moved by whole (supersampled) pixels so that its centre of mass is the picture's centre."""
    width, height = mask.size
    data = mask.load()
    columns = [0] * width
    rows = [0] * height
    for y in range(height):
        for x in range(width):
            v = data[x, y]
            if v:
                columns[x] += v
                rows[y] += v
    total = sum(columns)
    sx = sum(x * v for x, v in enumerate(columns))
    sy = sum(y * v for y, v in enumerate(rows))
    dx = round((width - 1) / 2 - sx / total)
    dy = round((height - 1) / 2 - sy / total)
    left, top, right, bottom = mask.getbbox()
    # The glyph must stay whole inside the picture after the move.
    assert left + dx >= SUPER and top + dy >= SUPER and right + dx <= width - SUPER and bottom + dy <= height - SUPER
    out = Image.new("L", mask.size, 0)
    out.paste(mask, (dx, dy))
    return out


def drone():
    """A quadcopter from above: a body, four arms in an X and a rotor ring with its hub at each end."""
    c = Canvas(180)
    centre, reach, rotor, ring = 90, 47, 25, 12
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        mx, my = centre + sx * reach, centre + sy * reach
        c.ring(mx, my, rotor, ring)
        c.disc(mx, my, 9)
        inner = (rotor - ring / 2) / math.sqrt(2)
        c.line([(centre, centre), (mx - sx * inner, my - sy * inner)], 14)
    c.rounded(centre - 22, centre - 26, centre + 22, centre + 26, 10)
    return c.finish()


def wind():
    """Three gusts: horizontal strokes, the upper one curling up at its end, the lower one curling down."""
    c = Canvas(180)
    width = 14
    c.line([(20, 58), (112, 58)], width)
    c.arc(112, 58 - 20, 20, 200, 450, width)
    c.line([(20, 92), (150, 92)], width)
    c.line([(36, 126), (118, 126)], width)
    c.arc(118, 126 + 18, 18, 270, 520, width)
    return c.finish()


def controller():
    """A gamepad from the front: a body with two grips, a cross pad on the left and four buttons on the right."""
    c = Canvas(180)
    c.rounded(14, 50, 166, 118, 32)
    # The grips: discs below the body's ends, joined to it.
    for gx in (44, 136):
        c.disc(gx, 118, 28)
        c.polygon([(gx - 28, 100), (gx + 28, 100), (gx + 28, 118), (gx - 28, 118)])
    # Cut outs: the cross pad and the four buttons.
    pad_x, pad_y, arm, half = 52, 84, 17, 6
    c.draw.rectangle(c.box(pad_x, pad_y, arm, half), fill=0)
    c.draw.rectangle(c.box(pad_x, pad_y, half, arm), fill=0)
    buttons_x, buttons_y, spread = 128, 84, 14
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        c.disc(buttons_x + dx * spread, buttons_y + dy * spread, 7, ink=0)
    return c.finish()


def gear():
    """An eight-toothed gear with a round hole."""
    c = Canvas(180)
    centre, outer, root, hole, teeth = 90, 80, 60, 24, 8
    points = []
    for i in range(teeth):
        base = 360.0 * i / teeth
        # Each tooth a trapezoid: wider at the root than at the tip.
        for angle, radius in ((-14, root), (-9, outer), (9, outer), (14, root)):
            a = math.radians(base + angle)
            points.append((centre + radius * math.cos(a), centre + radius * math.sin(a)))
    c.polygon(points)
    c.disc(centre, centre, root + 1)
    c.disc(centre, centre, hole, ink=0)
    return c.finish()


def power():
    """The power symbol: a ring open at the top with a bar through the gap."""
    c = Canvas(180)
    centre, radius, width = 90, 58, 18
    c.arc(centre, centre, radius, 300, 600, width)
    c.line([(centre, centre - radius - 12), (centre, centre - 6)], width)
    return c.finish()


def close_cross():
    """A close cross: two diagonal strokes with round ends."""
    c = Canvas(200)
    lo, hi, width = 48, 152, 26
    c.line([(lo, lo), (hi, hi)], width)
    c.line([(hi, lo), (lo, hi)], width)
    return c.finish()


OUTPUTS = (
    ("drone.png", drone),
    ("wind.png", wind),
    ("controller.png", controller),
    ("gear.png", gear),
    ("power.png", power),
    ("return.png", close_cross),
)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in OUTPUTS:
        path = os.path.join(folder, name)
        # Written beside and renamed, so an interrupted run leaves no half file for the build to embed.
        make().save(path + ".part", format="PNG", optimize=False, compress_level=9)
        os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
