#!/usr/bin/env python3
"""Checks the generated splash, title and guide pictures and the window icon.

Usage: check_screens.py <generator> <folder of generated files> <contact sheet to write>

Sizes and format, transparent corners, repeatable output, how solid and how light the pictures are at the size
they are shown, and that tesseract reads their words there. The contact sheet shows every picture over the
darkened screen (black at 200/255) and over white, for a look by eye.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

SIZES = {
    "Hovrix/image/title/logo.png": (2000, 1000),
    "Hovrix/image/title/title.png": (2400, 600),
    "Hovrix/image/tutorial/joystick_mode1_en.png": (1500, 1000),
    "Hovrix/image/tutorial/joystick_mode1_jp.png": (1500, 1000),
    "Hovrix/image/tutorial/joystick_mode2_en.png": (1500, 1000),
    "Hovrix/image/tutorial/joystick_mode2_jp.png": (1500, 1000),
    "engine/window/icon.png": (256, 256),
}

# Shown scale of each picture at a scene height of 600.
SHOWN = {"logo": 0.15, "title": 0.15, "guide": 0.48}

# Mean luminance of the opaque pixels: light pictures go over black, dark ones over white.
LIGHT = ("logo", "guide")
DARK = ("title", "icon")

# What tesseract must read, with its language, per picture.
WORDS = {
    "Hovrix/image/title/logo.png": ("eng", ["TARNWICK"]),
    "Hovrix/image/title/title.png": ("eng", ["Hovrix"]),
    "Hovrix/image/tutorial/joystick_mode1_en.png": ("eng", ["Mode 1", "Forward", "Climb", "Turn", "Zoom"]),
    "Hovrix/image/tutorial/joystick_mode2_en.png": ("eng", ["Mode 2", "Forward", "Climb", "Turn", "Zoom"]),
    "Hovrix/image/tutorial/joystick_mode1_jp.png": ("jpn", ["前進", "上昇", "モード"]),
    "Hovrix/image/tutorial/joystick_mode2_jp.png": ("jpn", ["前進", "上昇", "モード"]),
}

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def kind(name):
    if name.endswith("logo.png"):
        return "logo"
    if name.endswith("title.png"):
        return "title"
    if name.endswith("icon.png"):
        return "icon"
    return "guide"


def premultiplied_box(image, scale):
    """A box downscale to `scale` of the size, as the renderer shows an unmipped picture at about that size."""
    w, h = image.size
    return image.convert("RGBa").resize((round(w * scale), round(h * scale)), Image.BOX).convert("RGBA")


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def over(image, background):
    base = Image.new("RGBA", image.size, background)
    base.alpha_composite(image)
    return base.convert("RGB")


def read_text(image, language):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "page.png")
        image.save(path)
        # One thread: tesseract's own threads only fight over the cores the other tests use.
        env = dict(os.environ, OMP_THREAD_LIMIT="1")
        run = subprocess.run(["tesseract", path, "stdout", "-l", language, "--psm", "11"], capture_output=True,
                             text=True, check=False, env=env)
        return run.stdout.replace(" ", "") if language == "jpn" else run.stdout


def check_picture(name, path):
    image = Image.open(path)
    check(image.mode == "RGBA", f"{name}: mode {image.mode}, not RGBA")
    check(image.size == SIZES[name], f"{name}: size {image.size}, not {SIZES[name]}")
    image = image.convert("RGBA")
    pixels = np.asarray(image).astype(np.float64)
    alpha = pixels[..., 3]
    w, h = image.size
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        check(alpha[y, x] == 0, f"{name}: corner ({x}, {y}) not transparent")

    k = kind(name)
    opaque = alpha >= 250
    check(opaque.sum() > 0, f"{name}: no opaque pixel")
    mean = luminance(pixels[opaque]).mean() if opaque.any() else 0
    if k in LIGHT:
        check(mean >= 200, f"{name}: opaque mean luminance {mean:.1f} below 200")
    else:
        check(mean <= 80, f"{name}: opaque mean luminance {mean:.1f} above 80")

    if k in ("logo", "title"):
        # Drawn unmipped at 0.15: the strokes must stay solid there.
        small = np.asarray(premultiplied_box(image, 0.15))
        check(small[..., 3].max() >= 250, f"{name}: maximum alpha {small[..., 3].max()} at 0.15 below 250")

    if name in WORDS:
        language, words = WORDS[name]
        shown = premultiplied_box(image, SHOWN[k])
        if k == "title":
            page = over(shown, (255, 255, 255, 255))
        else:
            # Light text over the darkened screen, inverted so tesseract sees dark text on light.
            page = Image.eval(over(shown, (0, 0, 0, 255)), lambda v: 255 - v)
        text = read_text(page, language)
        for word in words:
            wanted = word.replace(" ", "") if language == "jpn" else word
            check(wanted in text, f"{name}: tesseract does not read {word!r} (it read {text!r})")
    return image


def contact_sheet(images, path):
    rows = []
    for image in images:
        scale = min(700 / image.width, 360 / image.height)
        rows.append(premultiplied_box(image, scale))
    width = 2 * 700 + 30
    height = sum(r.height + 10 for r in rows) + 10
    sheet = Image.new("RGB", (width, height), (128, 128, 128))
    y = 10
    for row in rows:
        sheet.paste(over(row, (0, 0, 0, 200)).convert("RGB"), (10, y))
        sheet.paste(over(row, (255, 255, 255, 255)), (720, y))
        y += row.height + 10
    sheet.save(path)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    generator, folder, sheet = argv[1:]
    images = [check_picture(name, os.path.join(folder, name)) for name in SIZES]

    mode1 = np.asarray(images[2])
    mode2 = np.asarray(images[4])
    check(not np.array_equal(mode1, mode2), "the Mode 1 and Mode 2 guides are the same picture")

    # A second run into a fresh folder gives the same bytes.
    scratch = tempfile.mkdtemp()
    try:
        subprocess.run([sys.executable, generator, scratch], check=True)
        for name in SIZES:
            with open(os.path.join(folder, name), "rb") as a, open(os.path.join(scratch, name), "rb") as b:
                check(a.read() == b.read(), f"{name}: a second run writes other bytes")
    finally:
        shutil.rmtree(scratch)

    contact_sheet(images, sheet)
    print(f"contact sheet: {sheet}")
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("all pictures pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
