#!/usr/bin/env python3
"""Draws the drone's 28 sprites from one vector model of a quadcopter seen from above.

Usage: drone.py <output folder>

Every picture is 512 x 512 RGBA on transparent, the nose towards the top, the drone inside a centred circle of
radius 240. The flying poses have three frames whose rotors differ by 60 degrees of a two-blade propeller; the
tilted poses lean towards their direction of travel under a perspective camera, lit from above and ahead. Left
and right poses are mirror images, made by mirroring, and the symmetric poses are mirrored half by half, so the
pairs match exactly. The output depends on nothing but this file: two runs give the same bytes.
"""
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageOps

SIZE = 512
SUPER = 2  # drawn at twice the size, then reduced: smooth edges
CENTRE = SIZE * SUPER / 2
CAMERA = 600.0  # camera height above the drone's plane, in model units (1 unit = 1 output pixel at the plane)
TILT = math.radians(17.5)
LIGHT = (0.0, 0.45, 0.89)  # from above and ahead along the nose axis

ARM = 140.0  # motor distance from the centre
ROTOR = 68.0  # propeller radius

CARBON = (38, 40, 44)
COVER = (92, 96, 104)
ARM_FRONT = (226, 72, 34)  # orange-red: the nose reads at 50 px
ARM_REAR = (200, 202, 206)
MOTOR = (58, 60, 66)
CAP = (178, 182, 190)
LED_FRONT = (255, 140, 0)
LED_REAR = (40, 220, 70)
LENS = (20, 24, 40)
DISC = (210, 214, 220)
BLADE = (52, 54, 58)
TIP_FRONT = (236, 84, 36)
TIP_REAR = (214, 216, 220)

# Direction of travel relative to the nose (x right, y forward), per pose.
POSES = {
    "normal": None,
    "forward": (0.0, 1.0),
    "back": (0.0, -1.0),
    "left": (-1.0, 0.0),
    "forward-left": (-math.sqrt(0.5), math.sqrt(0.5)),
    "back-left": (-math.sqrt(0.5), -math.sqrt(0.5)),
}
MIRRORED = {"right": "left", "forward-right": "forward-left", "back-right": "back-left"}


def rotate(p, travel):
    """Leans the point towards the travel direction: the leading side goes down (Rodrigues about up x travel)."""
    if travel is None:
        return p
    kx, ky = -travel[1], travel[0]
    c, s = math.cos(TILT), math.sin(TILT)
    x, y, z = p
    cross = (ky * z, -kx * z, kx * y - ky * x)
    dot = kx * x + ky * y
    return (x * c + cross[0] * s + kx * dot * (1 - c), y * c + cross[1] * s + ky * dot * (1 - c),
            z * c + cross[2] * s)


def project(p, travel):
    x, y, z = rotate(p, travel)
    k = CAMERA / (CAMERA - z)
    return (CENTRE + x * k * SUPER, CENTRE - y * k * SUPER)


def shade(colour, travel, strength=0.35):
    n = rotate((0.0, 0.0, 1.0), travel)
    light = max(0.0, n[0] * LIGHT[0] + n[1] * LIGHT[1] + n[2] * LIGHT[2])
    f = 1.0 - strength + strength * light
    return tuple(min(255, int(round(c * f))) for c in colour)


def circle(cx, cy, z, r, steps=40):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps), z)
            for i in range(steps)]


def bar(x0, y0, x1, y1, z, width):
    """A flat strip from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return [(x0 + ox, y0 + oy, z), (x1 + ox, y1 + oy, z), (x1 - ox, y1 - oy, z), (x0 - ox, y0 - oy, z)]


def motors():
    d = ARM / math.sqrt(2)
    # (x, y, front): front motors ahead of the centre.
    return [(-d, d, True), (d, d, True), (-d, -d, False), (d, -d, False)]


def polygon(draw, points, travel, colour, alpha=255):
    draw.polygon([project(p, travel) for p in points], fill=colour + (alpha,))


def body(travel):
    """Frame, plate, cover, motors, caps, camera and LEDs: everything but the propellers."""
    image = Image.new("RGBA", (SIZE * SUPER, SIZE * SUPER), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for x, y, front in motors():
        colour = ARM_FRONT if front else ARM_REAR
        polygon(draw, bar(0, 0, x, y, 2.0, 18.0), travel, shade(colour, travel))
    plate = [(-34, 58, 0), (34, 58, 0), (52, 30, 0), (52, -40, 0), (34, -62, 0), (-34, -62, 0), (-52, -40, 0),
             (-52, 30, 0)]
    polygon(draw, plate, travel, shade(CARBON, travel))
    polygon(draw, [(-26, 40, 8), (26, 40, 8), (36, 18, 8), (36, -36, 8), (24, -50, 8), (-24, -50, 8),
                   (-36, -36, 8), (-36, 18, 8)], travel, shade(COVER, travel))
    # The camera at the nose.
    polygon(draw, [(-14, 56, 6), (14, 56, 6), (14, 74, 6), (-14, 74, 6)], travel, shade(CARBON, travel, 0.2))
    polygon(draw, circle(0, 70, 9, 7, 24), travel, LENS)
    for x, y, front in motors():
        polygon(draw, circle(x, y, 10, 20), travel, shade(MOTOR, travel))
        polygon(draw, circle(x, y, 14, 11, 32), travel, shade(CAP, travel, 0.5))
        led = (x * 0.62, y * 0.62)
        polygon(draw, circle(led[0], led[1], 5, 6, 20), travel, LED_FRONT if front else LED_REAR)
    return image


def rotors(travel, angle, spinning):
    """The four propellers: translucent discs with two blurred blade streaks, or two still opaque blades.
    Left and right rotors turn the opposite way, so the level drone is its own mirror image."""
    layer = Image.new("RGBA", (SIZE * SUPER, SIZE * SUPER), (0, 0, 0, 0))
    mask = Image.new("L", layer.size, 0)
    for x, y, front in motors():
        a = math.radians(angle if x < 0 else 180.0 - angle)
        tip = TIP_FRONT if front else TIP_REAR
        blades = Image.new("RGBA", layer.size, (0, 0, 0, 0))
        draw = ImageDraw.Draw(blades)
        for sign in (1, -1):
            ex, ey = x + sign * ROTOR * math.cos(a), y + sign * ROTOR * math.sin(a)
            mx, my = x + sign * ROTOR * 0.68 * math.cos(a), y + sign * ROTOR * 0.68 * math.sin(a)
            polygon(draw, bar(x, y, mx, my, 18, 9.0), travel, BLADE, 150 if spinning else 255)
            polygon(draw, bar(mx, my, ex, ey, 18, 9.0), travel, tip, 150 if spinning else 255)
        if spinning:
            disc = Image.new("RGBA", layer.size, (0, 0, 0, 0))
            polygon(ImageDraw.Draw(disc), circle(x, y, 18, ROTOR, 64), travel, DISC, 75)
            blades = blades.filter(ImageFilter.GaussianBlur(3 * SUPER))
            disc.alpha_composite(blades)
            blades = disc
        shape = Image.new("L", layer.size, 0)
        polygon_mask = [project(p, travel) for p in circle(x, y, 18, ROTOR + 1, 64)]
        ImageDraw.Draw(shape).polygon(polygon_mask, fill=255)
        # Nothing of a rotor reaches outside its disc, so the frames differ only inside the discs.
        blades.putalpha(ImageChops.multiply(blades.getchannel("A"), shape))
        layer.alpha_composite(blades)
        mask = ImageChops.lighter(mask, shape)
    return layer


def reduce(image):
    return image.resize((SIZE, SIZE), Image.Resampling.BOX)


def symmetric(image):
    """The left half and its mirror: exact symmetry about the nose axis."""
    left = image.crop((0, 0, SIZE // 2, SIZE))
    out = image.copy()
    out.paste(ImageOps.mirror(left), (SIZE // 2, 0))
    return out


def frames(travel):
    base = body(travel)
    out = []
    for angle in (0.0, 60.0, 120.0):
        image = base.copy()
        image.alpha_composite(rotors(travel, angle, True))
        out.append(reduce(image))
    return out


def save(image, folder, name):
    # Fixed encoder settings and no metadata: the same bytes every run.
    image.save(os.path.join(folder, name + ".png"), format="PNG", optimize=False, compress_level=9)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    made = {}
    for name, travel in POSES.items():
        images = frames(travel)
        if travel is None or travel[0] == 0.0:
            images = [symmetric(i) for i in images]
        made[name] = images
    for name, source in MIRRORED.items():
        made[name] = [ImageOps.mirror(i) for i in made[source]]
    for name, images in made.items():
        for index, image in enumerate(images):
            save(image, folder, name + ("" if index == 0 else "_%d" % (index + 1)))
    stop = body(None)
    stop.alpha_composite(rotors(None, 30.0, False))
    save(symmetric(reduce(stop)), folder, "ground-stop")


if __name__ == "__main__":
    main()
