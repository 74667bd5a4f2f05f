#!/usr/bin/env python3
"""Runs the painting example in a fresh folder and checks its circle.png from outside the engine: ImageMagick's
identify reads a 64 x 64 PNG, and Pillow's pixels are the antialiased disc of centre (32, 32) and radius 10 on
black, pixel for pixel: full red where the coverage c = 10.5 - (distance of the pixel centre) exceeds 1, red
blended in by trunc(c * 255) where 0 < c <= 1, black elsewhere.

Usage: check_circle.py EXAMPLE_PROGRAM"""
import math
import subprocess
import sys
import tempfile

from PIL import Image


def expected(x, y):
    c = 10.5 - math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    if c > 1:
        return (255, 0, 0, 255)
    if c > 0:
        w = int(c * 255)
        return ((255 * w) // 255, 0, 0, (255 * w + 255 * (255 - w)) // 255)
    return (0, 0, 0, 255)


def main():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True, stdout=subprocess.DEVNULL)
        path = folder + "/circle.png"
        described = subprocess.run(["identify", path], check=True, capture_output=True, text=True).stdout
        if " PNG 64x64 " not in described:
            sys.exit("identify does not read a 64x64 PNG: " + described)
        image = Image.open(path).convert("RGBA")
        wrong = [(x, y, image.getpixel((x, y)), expected(x, y)) for y in range(64) for x in range(64)
                 if image.getpixel((x, y)) != expected(x, y)]
        if wrong:
            sys.exit("%d pixels differ from the disc, first %s" % (len(wrong), wrong[0]))
        red = sum(1 for y in range(64) for x in range(64) if image.getpixel((x, y)) == (255, 0, 0, 255))
        print("circle.png: %s; %d full red pixels, every pixel as the formula says" % (described.split()[1:3], red))


if __name__ == "__main__":
    main()
