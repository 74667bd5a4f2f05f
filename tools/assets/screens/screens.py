#!/usr/bin/env python3
"""Makes the simulator's splash, title and controller-guide pictures and the window icon.

Usage: screens.py <output folder>

Writes, under the output folder, the files by their resource names:
  Hovrix/image/title/logo.png                      2000 x 1000, the maker's splash
  Hovrix/image/title/title.png                     2400 x 600, the "Hovrix" wordmark with the drone mark
  Hovrix/image/tutorial/joystick_mode{1,2}_{en,jp}.png   1500 x 1000, the gamepad guides
  engine/window/icon.png                           256 x 256, the drone mark

Everything is drawn at twice the size and box-filtered down (premultiplied, so edges keep their colour), on a
transparent background, with Debian's python3-pil and the M+ fonts of fonts-mplus. There is no time or random
input: every run writes the same bytes.
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/opentype/mplus"
WORDMARK_FONT = os.path.join(FONT_DIR, "Mplus1-Black.otf")
LABEL_FONT = os.path.join(FONT_DIR, "Mplus1-Bold.otf")

SUPERSAMPLE = 2

NAVY = (22, 32, 72, 255)
WHITE = (255, 255, 255, 255)
PALE_BLUE = (205, 228, 255, 255)
OUTLINE_GREY = (205, 205, 210, 255)

# One colour per function, the same in both modes; light enough to read over the darkened screen.
FUNCTION_COLOURS = {
    "forward": (150, 212, 255, 255),
    "climb": (255, 205, 140, 255),
    "turn": (165, 240, 170, 255),
    "move": (240, 185, 240, 255),
    "zoom": (255, 240, 150, 255),
}

TEXTS = {
    "en": {
        "mode": "Mode {}",
        "forward": "Forward/Back",
        "climb": "Climb/Descend",
        "turn": "Turn Left/Right",
        "move": "Move Left/Right",
        "zoom_out": "Zoom Out",
        "zoom_in": "Zoom In",
        "sideways": "Sideways",
        "turn_short": "Turn",
    },
    "jp": {
        "mode": "モード{}",
        "forward": "前進/後退",
        "climb": "上昇/下降",
        "turn": "左旋回/右旋回",
        "move": "左移動/右移動",
        "zoom_out": "ズームアウト",
        "zoom_in": "ズームイン",
        "sideways": "左右移動",
        "turn_short": "旋回",
    },
}

# Which function each stick axis has: (left vertical, right vertical); the horizontal axes do not change.
MODE_STICKS = {1: ("forward", "climb"), 2: ("climb", "forward")}


class Canvas:
    """A picture drawn at SUPERSAMPLE times its size; coordinates and lengths are given at the final size."""

    def __init__(self, width, height):
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * SUPERSAMPLE, height * SUPERSAMPLE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def s(value):
        return int(round(value * SUPERSAMPLE))

    def pts(self, points):
        return [(self.s(x), self.s(y)) for x, y in points]

    def line(self, points, colour, width):
        self.draw.line(self.pts(points), fill=colour, width=self.s(width), joint="curve")
        r = width / 2
        for x, y in (points[0], points[-1]):
            self.ellipse(x, y, r, colour)

    def ellipse(self, cx, cy, r, colour, outline_width=0):
        box = [self.s(cx - r), self.s(cy - r), self.s(cx + r), self.s(cy + r)]
        if outline_width:
            self.draw.ellipse(box, outline=colour, width=self.s(outline_width))
        else:
            self.draw.ellipse(box, fill=colour)

    def polygon(self, points, colour):
        self.draw.polygon(self.pts(points), fill=colour)

    def rounded(self, box, radius, colour, outline_width=0):
        x0, y0, x1, y1 = box
        rect = [self.s(x0), self.s(y0), self.s(x1), self.s(y1)]
        if outline_width:
            self.draw.rounded_rectangle(rect, radius=self.s(radius), outline=colour, width=self.s(outline_width))
        else:
            self.draw.rounded_rectangle(rect, radius=self.s(radius), fill=colour)

    def text(self, x, y, text, font_path, size, colour, anchor="la"):
        font = ImageFont.truetype(font_path, self.s(size), layout_engine=ImageFont.Layout.BASIC)
        self.draw.text((self.s(x), self.s(y)), text, font=font, fill=colour, anchor=anchor)

    @staticmethod
    def text_width(text, font_path, size):
        font = ImageFont.truetype(font_path, int(size * SUPERSAMPLE), layout_engine=ImageFont.Layout.BASIC)
        return font.getlength(text) / SUPERSAMPLE

    def finish(self):
        # Premultiplied box filter: transparent neighbours do not darken the edges.
        return self.image.convert("RGBa").reduce(SUPERSAMPLE).convert("RGBA")


def draw_drone_mark(canvas, cx, cy, size, colour):
    """The top view of a quadcopter: four arms in an X, a rotor ring at each end, a rounded body."""
    arm = size * 0.34
    stroke = size * 0.085
    for angle in (45, 135, 225, 315):
        a = math.radians(angle)
        canvas.line([(cx, cy), (cx + arm * math.cos(a), cy + arm * math.sin(a))], colour, stroke)
    ring = size * 0.15
    for angle in (45, 135, 225, 315):
        a = math.radians(angle)
        rx, ry = cx + arm * math.cos(a), cy + arm * math.sin(a)
        canvas.ellipse(rx, ry, ring, colour, outline_width=size * 0.06)
        canvas.ellipse(rx, ry, size * 0.035, colour)
    body = size * 0.13
    canvas.rounded((cx - body, cy - body * 1.2, cx + body, cy + body * 1.2), body * 0.45, colour)
    # The nose points up the picture, as the drone flies on screen.
    canvas.polygon([(cx - body * 0.55, cy - body * 1.2), (cx + body * 0.55, cy - body * 1.2),
                    (cx, cy - body * 1.85)], colour)


def draw_rotor_emblem(canvas, cx, cy, radius, colour):
    """The maker's rotor: a ring with three blades around a hub."""
    canvas.ellipse(cx, cy, radius, colour, outline_width=radius * 0.16)
    blade = radius * 0.62
    for k in range(3):
        a = math.radians(-90 + 120 * k)
        tip = (cx + blade * math.cos(a), cy + blade * math.sin(a))
        side = math.radians(-90 + 120 * k + 90)
        w = radius * 0.17
        canvas.polygon([(cx + w * math.cos(side), cy + w * math.sin(side)), tip,
                        (cx - w * math.cos(side), cy - w * math.sin(side))], colour)
    canvas.ellipse(cx, cy, radius * 0.22, colour)


def make_logo():
    c = Canvas(2000, 1000)
    draw_rotor_emblem(c, 1000, 300, 230, PALE_BLUE)
    c.text(1000, 760, "TARNWICK", WORDMARK_FONT, 300, WHITE, anchor="mm")
    return c.finish()


def make_title():
    c = Canvas(2400, 600)
    draw_drone_mark(c, 430, 300, 420, NAVY)
    c.text(700, 300, "Hovrix", WORDMARK_FONT, 420, NAVY, anchor="lm")
    return c.finish()


def make_icon():
    c = Canvas(256, 256)
    draw_drone_mark(c, 128, 132, 250, NAVY)
    return c.finish()


def arrow(canvas, x0, y0, x1, y1, colour, width, both=True):
    """A straight arrow from (x0, y0) to (x1, y1), with a head at the end (and at the start when both)."""
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    head = width * 2.6
    start = (x0 + ux * head * 0.9, y0 + uy * head * 0.9) if both else (x0, y0)
    end = (x1 - ux * head * 0.9, y1 - uy * head * 0.9)
    canvas.draw.line(canvas.pts([start, end]), fill=colour, width=canvas.s(width))
    ends = [((x1, y1), (ux, uy))]
    if both:
        ends.append(((x0, y0), (-ux, -uy)))
    for (tx, ty), (dx, dy) in ends:
        bx, by = tx - dx * head, ty - dy * head
        canvas.polygon([(tx, ty), (bx - dy * head * 0.75, by + dx * head * 0.75),
                        (bx + dy * head * 0.75, by - dx * head * 0.75)], colour)


def stick(canvas, cx, cy, vertical, horizontal):
    """A stick seen from the front, with a vertical and a horizontal arrow in the colours of their functions."""
    canvas.ellipse(cx, cy, 86, OUTLINE_GREY, outline_width=10)
    canvas.ellipse(cx, cy, 40, OUTLINE_GREY)
    arrow(canvas, cx, cy - 150, cx, cy + 150, FUNCTION_COLOURS[vertical], 18)
    arrow(canvas, cx - 150, cy, cx + 150, cy, FUNCTION_COLOURS[horizontal], 18)


def keycap(canvas, x, y, label, size=64):
    """One key of the keyboard strip; arrow keys get a drawn arrow instead of a glyph."""
    canvas.rounded((x, y, x + size, y + size), 10, OUTLINE_GREY, outline_width=6)
    cx, cy = x + size / 2, y + size / 2
    arrows = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}
    if label in arrows:
        dx, dy = arrows[label]
        arrow(canvas, cx - dx * 20, cy - dy * 20, cx + dx * 22, cy + dy * 22, WHITE, 8, both=False)
    else:
        canvas.text(cx, cy, label, LABEL_FONT, 44, WHITE, anchor="mm")
    return x + size + 8


def key_item(canvas, x, y, keys, text, colour):
    for key in keys:
        x = keycap(canvas, x, y, key)
    canvas.text(x + 14, y + 32, text, LABEL_FONT, 56, colour, anchor="lm")


def make_guide(mode, language):
    t = TEXTS[language]
    c = Canvas(1500, 1000)
    left_vertical, right_vertical = MODE_STICKS[mode]
    c.text(750, 70, t["mode"].format(mode), LABEL_FONT, 96, WHITE, anchor="mm")

    # The pad from the front: the two triggers above a rounded body, both sticks on it.
    c.rounded((480, 150, 640, 210), 24, FUNCTION_COLOURS["zoom"], outline_width=10)
    c.rounded((860, 150, 1020, 210), 24, FUNCTION_COLOURS["zoom"], outline_width=10)
    c.text(560, 180, "LT", LABEL_FONT, 40, FUNCTION_COLOURS["zoom"], anchor="mm")
    c.text(940, 180, "RT", LABEL_FONT, 40, FUNCTION_COLOURS["zoom"], anchor="mm")
    c.rounded((430, 220, 1070, 560), 150, OUTLINE_GREY, outline_width=12)
    stick(c, 600, 390, left_vertical, "turn")
    stick(c, 900, 390, right_vertical, "move")
    c.text(460, 180, t["zoom_out"], LABEL_FONT, 72, FUNCTION_COLOURS["zoom"], anchor="rm")
    c.text(1040, 180, t["zoom_in"], LABEL_FONT, 72, FUNCTION_COLOURS["zoom"], anchor="lm")

    # The legend: the left stick's two functions on the left, the right stick's on the right.
    legend = [(left_vertical, "turn"), (right_vertical, "move")]
    widest = max(Canvas.text_width(t[f], LABEL_FONT, 80) for pair in legend for f in pair)
    size = min(80, 80 * 610 / widest)
    for column, (vertical, horizontal) in enumerate(legend):
        x = 30 + column * 740
        for row, (function, upright) in enumerate(((vertical, True), (horizontal, False))):
            y = 630 + row * 95
            colour = FUNCTION_COLOURS[function]
            if upright:
                arrow(c, x + 30, y - 38, x + 30, y + 38, colour, 12)
            else:
                arrow(c, x - 8, y, x + 68, y, colour, 12)
            c.text(x + 90, y, t[function], LABEL_FONT, size, colour, anchor="lm")

    # The keyboard strip.
    if mode == 1:
        items = [(("W", "S"), "forward"), (("up", "down"), "climb"), (("A", "D"), "turn_short"),
                 (("left", "right"), "sideways")]
    else:
        items = [(("up", "down"), "forward"), (("W", "S"), "climb"), (("A", "D"), "turn_short"),
                 (("left", "right"), "sideways")]
    colours = {"forward": "forward", "climb": "climb", "turn_short": "turn", "sideways": "move"}
    for index, (keys, key) in enumerate(items):
        x = 60 + (index % 2) * 720
        y = 830 + (index // 2) * 84
        key_item(c, x, y, keys, t[key], FUNCTION_COLOURS[colours[key]])
    return c.finish()


def outputs():
    yield "Hovrix/image/title/logo.png", make_logo
    yield "Hovrix/image/title/title.png", make_title
    for mode in (1, 2):
        for language in ("en", "jp"):
            yield (f"Hovrix/image/tutorial/joystick_mode{mode}_{language}.png",
                   lambda mode=mode, language=language: make_guide(mode, language))
    yield "engine/window/icon.png", make_icon


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    root = argv[1]
    for name, make in outputs():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Written beside and renamed, so an interrupted run leaves no half file for the build to embed.
        make().save(path + ".part", format="PNG", optimize=False, compress_level=9)
        os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
