"""The per-pixel colour operations of the probe program against the same arithmetic written out in numpy float64.

A 256 x 256 picture holds every value of every channel: r = x, g = y, b = (7x + 13y) mod 256, a = (x + y) mod 256.
Every result is compared exactly, alpha included."""
import math
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

INT32_MAX = 2**31 - 1


def source():
    y, x = np.mgrid[0:256, 0:256]
    return np.stack([x, y, (7 * x + 13 * y) % 256, (x + y) % 256], axis=-1).astype(np.uint8)


def with_rgb(src, rgb):
    out = src.copy()
    out[..., :3] = rgb.astype(np.uint8)
    return out


def grey_rgb(src, grey):
    return with_rgb(src, np.repeat(grey[..., None], 3, axis=-1))


def channels(src):
    return [src[..., i].astype(np.float64) for i in range(3)]


def negate(src):
    return with_rgb(src, 255 - src[..., :3].astype(np.int64))


def grayscale(src):
    r, g, b = channels(src)
    return grey_rgb(src, np.trunc(0.299 * r + 0.587 * g + 0.114 * b))


def sepia(src):
    r, g, b = channels(src)

    def channel(wr, wg, wb):
        v = (wr * r + wg * g) + wb * b
        return np.trunc(np.minimum(v, 255.0))

    return with_rgb(src, np.stack([channel(0.393, 0.769, 0.189), channel(0.349, 0.686, 0.168),
                                   channel(0.272, 0.534, 0.131)], axis=-1))


def lookup(src, table):
    return with_rgb(src, np.asarray(table, dtype=np.uint8)[src[..., :3]])


def posterize(src, levels):
    k = float(min(max(levels, 2), 256) - 1)
    i = np.arange(256, dtype=np.float64)
    return lookup(src, np.trunc(np.floor(i / 255.0 * k + 0.5) / k * 255.0))


def brighten(src, level):
    return with_rgb(src, np.clip(src[..., :3].astype(np.int64) + level, 0, 255))


def gamma_correct(src, gamma):
    if not gamma > 0.0:
        return lookup(src, np.zeros(256))
    # The C library's pow, entry by entry: numpy's vector power is not correctly rounded (its x ** 1.0 is not x).
    e = 1.0 / gamma
    return lookup(src, np.trunc(np.array([math.pow(i / 255.0, e) for i in range(256)], dtype=np.float64) * 255.0))


def threshold(src, t, invert):
    r, g, b = channels(src)
    grey = (0.0023019607843137255 * g + 0.001172549019607843 * r) + 0.0004470588235294118 * b
    above = grey > t / 255.0
    if invert:
        above = ~above
    return grey_rgb(src, np.where(above, 255, 0))


def rgba_to_bgra(src):
    return src[..., [2, 1, 0, 3]].copy()


CASES = [("negate", [], negate), ("grayscale", [], grayscale), ("sepia", [], sepia),
         ("RGBAtoBGRA", [], rgba_to_bgra)]
CASES += [("posterize", [n], lambda s, n=n: posterize(s, n)) for n in (0, 1, 2, 3, 7, 255, 256, 1000)]
CASES += [("brighten", [n], lambda s, n=n: brighten(s, n)) for n in (-300, -1, 0, 1, 300, INT32_MAX)]
CASES += [("gammaCorrect", [g], lambda s, g=g: gamma_correct(s, float(g))) for g in ("0.5", "1", "2.2", "0", "-1", "nan")]
CASES += [("threshold", [t] + (["invert"] if inv else []), lambda s, t=t, inv=inv: threshold(s, t, inv))
          for t in (0, 127, 128, 255) for inv in (False, True)]


def main():
    probe = sys.argv[1]
    src = source()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        src_path = os.path.join(folder, "in.png")
        out_path = os.path.join(folder, "out.png")
        Image.fromarray(src, "RGBA").save(src_path)
        for name, args, formula in CASES:
            subprocess.run([probe, src_path, out_path, name] + [str(a) for a in args], check=True)
            with Image.open(out_path) as result:
                got = np.asarray(result.convert("RGBA"))
            want = formula(src)
            if got.shape != want.shape:
                failures.append("%s %s: shape %s, expected %s" % (name, args, got.shape, want.shape))
                continue
            bad = np.argwhere(np.any(got != want, axis=-1))
            if len(bad):
                y, x = bad[0]
                failures.append("%s %s: %d pixels differ, first at (%d, %d): %s, expected %s" % (
                    name, args, len(bad), x, y, got[y, x].tolist(), want[y, x].tolist()))
    for failure in failures:
        print(failure)
    print("%d cases, %d failures" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
