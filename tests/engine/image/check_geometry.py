"""Orientation, cut-outs and borders of the probe program against Pillow, and mosaic against numpy block means.

Every result is compared exactly, alpha included."""
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageOps


def picture(w, h):
    """Distinct pixels, so that any misplaced pixel shows."""
    y, x = np.mgrid[0:h, 0:w]
    i = y * w + x
    return np.stack([i % 256, (i // 256) % 256, (37 * x + 11 * y) % 256, 255 - (x * 5 + y * 3) % 200],
                    axis=-1).astype(np.uint8)


def transposed(method):
    return lambda a: np.asarray(Image.fromarray(a, "RGBA").transpose(method))


def cropped(x, y, w, h):
    # Pillow pads a crop outside the picture with (0, 0, 0, 0), as the engine does.
    return lambda a: np.asarray(Image.fromarray(a, "RGBA").crop((x, y, x + w, y + h)))


def expanded(top, right, bottom, left, fill):
    return lambda a: np.asarray(ImageOps.expand(Image.fromarray(a, "RGBA"), (left, top, right, bottom), fill=fill))


def block_means(bw, bh):
    def mosaic(a):
        out = a.copy()
        h, w = a.shape[:2]
        ys = list(range(0, h - h % bh, bh)) + ([h - h % bh] if h % bh else [])
        xs = list(range(0, w - w % bw, bw)) + ([w - w % bw] if w % bw else [])
        for y0 in ys:
            for x0 in xs:
                block = a[y0:y0 + bh, x0:x0 + bw].astype(np.uint64)
                out[y0:y0 + bh, x0:x0 + bw] = block.sum(axis=(0, 1)) // (block.shape[0] * block.shape[1])
        return out
    return mosaic


def cases():
    sizes = [(n, n) for n in list(range(1, 18)) + [64, 100]] + [(3, 2), (5, 7), (1, 9)]
    pairs = [("mirror", Image.Transpose.FLIP_LEFT_RIGHT), ("flip", Image.Transpose.FLIP_TOP_BOTTOM),
             ("rotate90", Image.Transpose.ROTATE_270), ("rotate180", Image.Transpose.ROTATE_180),
             ("rotate270", Image.Transpose.ROTATE_90)]
    for w, h in sizes:
        for name, method in pairs:
            yield (w, h), name, [], transposed(method)
    rects = [(1, 2, 5, 4), (-3, 1, 6, 3), (5, -2, 6, 5), (2, 4, 3, 6), (-4, -4, 20, 20), (20, 0, 3, 3),
             (0, -9, 4, 4), (3, 3, 0, 2)]
    for rect in rects:
        if rect[2] and rect[3]:
            yield (8, 6), "clipped", list(rect), cropped(*rect)
    yield (3, 3), "clipped", [-2, -2, 4, 4], cropped(-2, -2, 4, 4)
    for sides, fill in [((1, 2, 3, 4), (10, 20, 30, 40)), ((5, 0, 0, 0), (255, 255, 255, 255)),
                        ((0, 2, -5, 7), (0, 0, 0, 0))]:
        effective = tuple(max(s, 0) for s in sides)
        yield (7, 5), "border", list(sides) + list(fill), expanded(*effective, fill)
    for bw, bh in [(4, 4), (3, 5), (10, 10), (11, 11), (2, 3)]:
        yield (10, 10), "mosaic", [bw, bh], block_means(bw, bh)
    yield (1, 1), "mosaic", [4, 4], block_means(4, 4)


def main():
    probe = sys.argv[1]
    failures = []
    count = 0
    with tempfile.TemporaryDirectory() as folder:
        src_path = os.path.join(folder, "in.png")
        out_path = os.path.join(folder, "out.png")
        for (w, h), name, args, reference in cases():
            count += 1
            src = picture(w, h)
            Image.fromarray(src, "RGBA").save(src_path)
            subprocess.run([probe, src_path, out_path, name] + [str(a) for a in args], check=True)
            with Image.open(out_path) as result:
                got = np.asarray(result.convert("RGBA"))
            want = reference(src)
            label = "%s %s on %d x %d" % (name, args, w, h)
            if got.shape != want.shape:
                failures.append("%s: shape %s, expected %s" % (label, got.shape, want.shape))
            elif np.any(got != want):
                y, x = np.argwhere(np.any(got != want, axis=-1))[0]
                failures.append("%s: first difference at (%d, %d): %s, expected %s" % (
                    label, x, y, got[y, x].tolist(), want[y, x].tolist()))
    for failure in failures:
        print(failure)
    print("%d cases, %d failures" % (count, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
