#!/usr/bin/env python3
"""Files declaring large images over a few bytes decode to the empty image within a 256 MiB data limit.

  memory_caps.py IMAGE_PROBE plain|sanitized

Each case runs `image_probe decode` under `prlimit --data=268435456`: it must exit 0 and print nothing (the empty
image). A decoder that allocated on the header's word would fail to allocate and exit non-zero.
"""
import os
import struct
import subprocess
import sys
import tempfile

LIMIT = 268435456


def bmp(width, height, bits):
    header = b"BM" + struct.pack("<IHHI", 0, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, 0, 0)
    return header + info + bytes(64)


def tga(width, height, depth):
    return struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, depth, 0x20) + bytes(12)


def small_jpeg(folder, progressive):
    """A real 16 x 16 JPEG from cjpeg: tables and a scan, so that the library reads on past the header."""
    source = os.path.join(folder, "small.ppm")
    with open(source, "wb") as f:
        f.write(b"P6\n16 16\n255\n" + bytes((i * 7) % 256 for i in range(16 * 16 * 3)))
    args = ["cjpeg"] + (["-progressive"] if progressive else []) + [source]
    return subprocess.run(args, check=True, capture_output=True).stdout


def with_size(jpeg, width, height):
    """The same stream with the frame header's size replaced."""
    pos = 2
    while jpeg[pos + 1] not in (0xC0, 0xC1, 0xC2):
        pos += 2 + struct.unpack(">H", jpeg[pos + 2:pos + 4])[0]
    return jpeg[:pos + 5] + struct.pack(">HH", height, width) + jpeg[pos + 9:]


def gif(side):
    """A screen and a first frame of side x side in 35 bytes, with a global map of two entries."""
    screen = b"GIF89a" + struct.pack("<HHBBB", side, side, 0x80, 0, 0) + bytes(6)
    frame = b"\x2c" + struct.pack("<HHHHB", 0, 0, side, side, 0) + b"\x02\x02\x44\x01\x00"
    return (screen + frame + b"\x3b").ljust(35, b"\x00")


def tiff(width, height, strip_bytes, compression):
    """A little-endian RGBA header with one strip of 64 bytes present, whatever its count says."""
    entries = [(256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, compression), (262, 3, 2), (273, 4, 122),
               (277, 3, 4), (278, 4, height), (279, 4, strip_bytes)]
    ifd = struct.pack("<H", len(entries))
    for tag, kind, value in entries:
        ifd += struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
    return b"II*\x00" + struct.pack("<I", 8) + ifd + bytes(4) + bytes(64)


CASES = [
    ("16384 x 16384 BMP, 24 bits", "big.bmp", bmp(16384, 16384, 24)),
    ("16384 x -16384 BMP, 32 bits", "big-top-down.bmp", bmp(16384, -16384, 32)),
    ("16384 x 16384 TGA", "big.tga", tga(16384, 16384, 32)),
    ("65535 x 65535 TGA", "huge.tga", tga(65535, 65535, 24)),
    ("16384 x 16384 P6", "big.ppm", b"P6\n16384 16384\n255\n" + bytes(100)),
    ("16384 x 16384 P3", "big-text.ppm", b"P3\n16384 16384\n255\n0 0"),
    ("16384 x 16384 P4", "big.pbm", b"P4\n16384 16384\n" + bytes(100)),
    ("16384 x 16384 baseline JPEG", "big.jpg", ("jpeg", False, 16384, 16384)),
    ("16384 x 16384 progressive JPEG", "big-progressive.jpg", ("jpeg", True, 16384, 16384)),
    ("65535 x 65535 JPEG", "huge.jpg", ("jpeg", False, 65535, 65535)),
    ("46340 x 46340 GIF in 35 bytes", "huge.gif", gif(46340)),
    ("16384 x 16384 GIF in 35 bytes", "big.gif", gif(16384)),
    ("16384 x 16384 TIFF, one short strip", "big.tif", tiff(16384, 16384, 64, 1)),
    ("16384 x 16384 TIFF, one short LZW strip", "big-lzw.tif", tiff(16384, 16384, 64, 5)),
    ("16384 x 16384 TIFF, 4 GB StripByteCounts", "big-count.tif", tiff(16384, 16384, 0xFFFFFFF0, 8)),
    ("30000 x 30000 SVG", "huge.svg",
     b'<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"><rect width="9" height="9"/></svg>'),
]


# Under 1.5 GiB a 16384 x 16384 document renders into the image alone; a half-opaque shape needs librsvg's second
# full-size surface for the group, which fails with a line instead of an abort.
LARGE_LIMIT = 1610612736
LARGE_SVG = [
    ("16384 x 16384 SVG, one small rectangle", '<rect width="9" height="9" fill="red"/>', 0),
    ("16384 x 16384 SVG, a half-opaque rectangle", '<rect width="9" height="9" fill="red" opacity="0.5"/>', 1),
]


def check_large_svg(folder, probe):
    failures = 0
    for what, body, line_count in LARGE_SVG:
        path = os.path.join(folder, "large.svg")
        with open(path, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="16384" height="16384">{body}</svg>')
        run = subprocess.run(["prlimit", f"--data={LARGE_LIMIT}", probe, "decode", path], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
        lines = run.stderr.decode("utf-8", "replace").splitlines()
        if run.returncode != 0 or len(lines) != line_count:
            failures += 1
            print(f"FAIL {what}: exit {run.returncode}, lines {lines}")
        else:
            print(f"ok   {what}: {lines[0] if lines else 'rendered'}")
    return failures


def main(argv):
    probe, build = argv[1], argv[2]
    if build == "sanitized":
        print("skipped: the sanitizers' shadow memory does not fit a data limit; the fuzz targets' "
              "-malloc_limit_mb=256 covers this")
        return 77
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for what, name, data in CASES:
            path = os.path.join(folder, name)
            if isinstance(data, tuple):
                data = with_size(small_jpeg(folder, data[1]), data[2], data[3])
            with open(path, "wb") as f:
                f.write(data)
            run = subprocess.run(["prlimit", f"--data={LIMIT}", probe, "decode", path], capture_output=True)
            lines = run.stderr.decode("utf-8", "replace").splitlines()
            # At most one line: a TGA side above 16384 is refused silently.
            if run.returncode != 0 or run.stdout or len(lines) > 1:
                failures += 1
                print(f"FAIL {what}: exit {run.returncode}, {len(run.stdout)} bytes out, lines {lines}")
            else:
                print(f"ok   {what}: {lines[0] if lines else '(silent)'}")
        failures += check_large_svg(folder, probe)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
