#!/usr/bin/env python3
"""Checks the generated drone sprites: format, extent, the nose colour, mirror pairs, perspective, the rotor
frames and repeatable output.

Usage: check_drone.py <generator> <folder>
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

POSES = ["normal", "forward", "back", "left", "right", "forward-left", "forward-right", "back-left", "back-right"]
# Travel direction in image coordinates (x right, y down; the nose is up).
TRAVEL = {"forward": (0, -1), "back": (0, 1), "left": (-1, 0), "right": (1, 0), "forward-left": (-1, -1),
          "forward-right": (1, -1), "back-left": (-1, 1), "back-right": (1, 1)}
MIRRORS = [("left", "right"), ("forward-left", "forward-right"), ("back-left", "back-right"),
           ("normal", "normal"), ("forward", "forward"), ("back", "back")]
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def load(folder, name):
    image = Image.open(os.path.join(folder, name + ".png"))
    check(image.size == (512, 512) and image.mode == "RGBA", "%s: %s %s" % (name, image.size, image.mode))
    return np.asarray(image.convert("RGBA")).astype(np.int32)


def names():
    out = ["ground-stop"]
    for pose in POSES:
        out += [pose, pose + "_2", pose + "_3"]
    return out


def main():
    generator, folder = sys.argv[1], sys.argv[2]
    files = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    check(len(files) == 28, "%d files" % len(files))
    yy, xx = np.mgrid[0:512, 0:512]
    radius = np.hypot(xx - 255.5, yy - 255.5)
    images = {name: load(folder, name) for name in names()}
    for name, px in images.items():
        alpha = px[:, :, 3]
        check(alpha[radius > 250].max() == 0, "%s: alpha outside radius 250" % name)
        r, g, b = px[:, :, 0], px[:, :, 1], px[:, :, 2]
        orange = (alpha > 128) & (r > 180) & (g > 40) & (g < 170) & (b < 90)
        check(orange.sum() > 200, "%s: no orange nose" % name)
        if orange.sum():
            check(yy[orange].mean() < 196, "%s: orange centroid at y %.1f" % (name, yy[orange].mean()))
    level = images["normal"][:, :, 3].astype(np.float64)
    cx, cy = (xx * level).sum() / level.sum(), (yy * level).sum() / level.sum()
    check(abs(cx - 255.5) <= 4 and abs(cy - 255.5) <= 4, "level centroid (%.1f, %.1f)" % (cx, cy))
    for a, b in MIRRORS:
        for suffix in ("", "_2", "_3"):
            diff = np.abs(images[a + suffix] - images[b + suffix][:, ::-1]).max()
            check(diff <= 2, "%s%s against mirrored %s%s: %d" % (a, suffix, b, suffix, diff))
    check(np.abs(images["ground-stop"] - images["ground-stop"][:, ::-1]).max() <= 2, "ground-stop mirror")
    for pose, (tx, ty) in TRAVEL.items():
        alpha = images[pose][:, :, 3].astype(np.float64)
        side = (xx - 255.5) * tx + (yy - 255.5) * ty
        leading, trailing = alpha[side > 0].sum(), alpha[side < 0].sum()
        check(leading <= 0.92 * trailing, "%s: leading half %.0f against trailing %.0f" % (pose, leading, trailing))
    # Rotor centres of the level drone; the tilted ones move by less than 20 px, so a circle of 100 holds each disc.
    centres = [(256 + dx * 102, 256 + dy * 102) for dx in (-1, 1) for dy in (-1, 1)]
    outside = np.ones((512, 512), bool)
    for x, y in centres:
        outside &= np.hypot(xx - x, yy - y) > 100
    for pose in POSES:
        first = images[pose]
        for suffix in ("_2", "_3"):
            other = images[pose + suffix]
            check((first[outside] == other[outside]).all(), "%s%s differs outside the discs" % (pose, suffix))
            check((first[~outside] != other[~outside]).any(), "%s%s equals the first frame" % (pose, suffix))
    # Flying discs are translucent; the stopped rotor has opaque blades and almost no half-transparent pixels.
    stop = images["ground-stop"][:, :, 3]
    normal = images["normal"][:, :, 3]
    for x, y in centres:
        ring = (np.hypot(xx - x, yy - y) > 30) & (np.hypot(xx - x, yy - y) < 66)
        partial = ((stop[ring] >= 30) & (stop[ring] <= 200)).mean()
        check(partial < 0.05, "ground-stop disc at (%d, %d): %.3f half-transparent" % (x, y, partial))
        check((stop[ring] == 255).sum() > 50, "ground-stop blades are not opaque")
        disc = np.median(normal[ring])
        check(55 <= disc <= 95, "flying disc alpha %d" % disc)
    with tempfile.TemporaryDirectory() as again:
        subprocess.run([sys.executable, generator, again], check=True)
        for name in files:
            same = open(os.path.join(again, name), "rb").read() == open(os.path.join(folder, name), "rb").read()
            check(same, "%s: a second run gives other bytes" % name)
    for failure in FAILURES:
        print(failure)
    print("%d files, %d failures" % (len(files), len(FAILURES)))
    sys.exit(1 if FAILURES else 0)


if __name__ == "__main__":
    main()
