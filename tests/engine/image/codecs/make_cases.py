#!/usr/bin/env python3
"""Writes the codec test cases: BMP, TGA and Netpbm files with the pixels they must decode to, and the damaged
files of every codec with the line each must give.

Usage: make_cases.py OUTPUT_DIR. Writes the files and manifest.tsv, one line per case:
  name <TAB> codec <TAB> width <TAB> height <TAB> info <TAB> line
codec is the decoder's name; width x height is the image the decode must give (0 x 0: the empty image), whose
RGBA bytes are in name + ".rgba" when it is not empty; info is "WxH" for the size getImageInfo must report, or "-"
when it is not checked; line is the one fail line the decode must write, or "-" for none.
Only the Python standard library is used, and the output depends on nothing else.
"""
import os
import struct
import sys

CASES = []


def pattern(width, height, alpha=False):
    """A fixed picture: (r, g, b, a) rows, top row first."""
    return [[((x * 37 + y * 11) % 256, (y * 53 + x * 3) % 256, (x * y * 7 + 5) % 256,
              ((x * 29 + y * 17) % 256) if alpha else 255) for x in range(width)] for y in range(height)]


def add(name, codec, data, pixels=None, info=None, line=None):
    """pixels: rows of (r, g, b, a) the decode must give, or None for the empty image."""
    width = len(pixels[0]) if pixels else 0
    height = len(pixels) if pixels else 0
    CASES.append((name, codec, data, pixels, width, height,
                  "-" if info is None else f"{info[0]}x{info[1]}", line or "-"))


# ---- BMP ------------------------------------------------------------------------------------------------

def bmp(width, height, bits, rows, palette=(), colors_used=0, gap=0, info_size=40, compression=0, offset=None):
    """rows: the stored rows (bottom row first unless height < 0), padded here to 4 bytes."""
    row_size = (width * bits + 31) // 32 * 4
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    data_at = 14 + info_size + len(table) + gap if offset is None else offset
    raster = b"".join(r.ljust(row_size, b"\x00") for r in rows)
    info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression, len(raster), 2835, 2835,
                       colors_used, 0).ljust(info_size, b"\x00")
    head = b"BM" + struct.pack("<IHHI", data_at + len(raster), 0, 0, data_at)
    return head + info + table + bytes(gap) + raster


def pack_indices(indices, bits):
    out, acc, n = bytearray(), 0, 0
    for i in indices:
        acc = (acc << bits) | i
        n += bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def bmp_cases():
    for bits in (1, 4, 8, 16, 24, 32):
        for width in range(1, 10):
            height = 3
            picture = pattern(width, height)
            palette = []
            if bits <= 8:
                count = 1 << bits
                palette = [((i * 71) % 256, (i * 13) % 256, (255 - i) % 256) for i in range(count)]
                indices = [[(x + 2 * y) % count for x in range(width)] for y in range(height)]
                picture = [[palette[i] + (255,) for i in row] for row in indices]
                stored = [pack_indices(row, bits) for row in indices]
            elif bits == 16:
                words = [[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3) for r, g, b, _ in row] for row in picture]
                picture = [[(((w >> 10) & 31) << 3, ((w >> 5) & 31) << 3, (w & 31) << 3, 255) for w in row]
                           for row in words]
                stored = [b"".join(struct.pack("<H", w) for w in row) for row in words]
            else:
                # The fourth byte of 32-bit pixels is not alpha: zero here, opaque when read.
                stored = [b"".join(bytes((b, g, r) + ((0,) if bits == 32 else ())) for r, g, b, _ in row)
                          for row in picture]
            for top_down in (False, True):
                rows = stored if top_down else stored[::-1]
                data = bmp(width, -height if top_down else height, bits, rows, palette)
                add(f"bmp-{bits}-w{width}-{'top' if top_down else 'bottom'}.bmp", "BMP", data, picture,
                    (width, height))
    # Palettes with colours-used 0, 16 and 256, a gap before the pixels, an index past the count.
    for used, bits, gap in ((0, 4, 0), (16, 8, 12), (256, 8, 0), (3, 4, 7)):
        count = used or (1 << bits)
        palette = [((i * 9) % 256, (i * 5) % 256, i % 256) for i in range(count)]
        indices = [[(x * 3 + y) % 16 for x in range(7)] for y in range(2)]
        picture = [[(palette[i] + (255,)) if i < count else (0, 0, 0, 255) for i in row] for row in indices]
        data = bmp(7, 2, bits, [pack_indices(r, bits) for r in indices[::-1]], palette, used, gap)
        add(f"bmp-palette-{used}-gap{gap}.bmp", "BMP", data, picture, (7, 2))
    for word in (0x7FFF, 0x7C00):
        pixel = (((word >> 10) & 31) << 3, ((word >> 5) & 31) << 3, (word & 31) << 3, 255)
        add(f"bmp-16-{word:04x}.bmp", "BMP", bmp(2, 1, 16, [struct.pack("<HH", word, word)]), [[pixel] * 2], (2, 1))
    for size in (108, 124):
        add(f"bmp-header-{size}.bmp", "BMP", bmp(2, 2, 24, [bytes(6)] * 2, info_size=size),
            line="❌ BMPDecoder::decode(): BMPHeader::biSize != 40")
    for compression in (1, 2, 3):
        add(f"bmp-compression-{compression}.bmp", "BMP", bmp(2, 2, 8, [bytes(2)] * 2, [(1, 2, 3)] * 256,
                                                            compression=compression),
            line="❌ BMPDecoder::decode(): Compressed BMP is not supported")
    wide = [(255, 0, 0, 255)] * 16384
    add("bmp-width-16384.bmp", "BMP", bmp(16384, 1, 24, [bytes((0, 0, 255)) * 16384]), [wide], (16384, 1))
    add("bmp-width-16385.bmp", "BMP", bmp(16385, 1, 24, [bytes(3) * 16385]),
        line="BMPDecoder::decode(): Image size 16385x1 is not supported")
    # Bad input.
    add("bmp-short.bmp", "BMP", bmp(2, 2, 24, [bytes(6)] * 2)[:50], line="❌ BMPDecoder::decode(): Failed to read header")
    add("bmp-offset-past-end.bmp", "BMP", bmp(2, 2, 24, [bytes(6)] * 2, offset=100000),
        line="❌ BMPDecoder::decode(): Pixel data is truncated")
    add("bmp-raster-short.bmp", "BMP", bmp(2, 2, 24, [bytes(6)] * 2)[:-1],
        line="❌ BMPDecoder::decode(): Pixel data is truncated")
    add("bmp-colors-used-huge.bmp", "BMP", bmp(1, 1, 8, [b"\x01"], [(7, 8, 9), (10, 11, 12)] + [(0, 0, 0)] * 254,
                                              colors_used=0xFFFFFFFF),
        [[(10, 11, 12, 255)]], (1, 1))


# ---- TGA ------------------------------------------------------------------------------------------------

def tga(width, height, depth, rows, descriptor, image_type=2, ident=b""):
    head = struct.pack("<BBBHHBHHHHBB", len(ident), 0, image_type, 0, 0, 0, 0, 0, width, height, depth, descriptor)
    return head + ident + b"".join(rows)


def tga_cases():
    width, height = 5, 3
    for depth in (24, 32):
        picture = pattern(width, height, alpha=(depth == 32))
        for top in (False, True):
            for right in (False, True):
                stored = [row[::-1] if right else row for row in (picture if top else picture[::-1])]
                rows = [b"".join(bytes((b, g, r) + ((a,) if depth == 32 else ())) for r, g, b, a in row)
                        for row in stored]
                descriptor = (0x20 if top else 0) | (0x10 if right else 0) | (8 if depth == 32 else 0)
                add(f"tga-{depth}-{'top' if top else 'bottom'}-{'right' if right else 'left'}.tga", "TGA",
                    tga(width, height, depth, rows, descriptor), picture, (width, height))
    picture = [[(1, 2, 3, 0), (4, 5, 6, 0)]]
    add("tga-32-alpha-0-id.tga", "TGA", tga(2, 1, 32, [bytes((3, 2, 1, 0, 6, 5, 4, 0))], 0x28, ident=b"hello"),
        picture, (2, 1))
    add("tga-16.tga", "TGA", tga(2, 1, 16, [bytes(4)], 0x20), line="❌ TGADecoder::decode(): Pixel depth 16 is not supported")
    refusals = {1: "Colour-mapped TGA is not supported", 3: "Greyscale TGA is not supported",
                10: "Run-length encoded TGA is not supported"}
    for image_type, why in refusals.items():
        add(f"tga-type-{image_type}.tga", "TGA", tga(2, 1, 24, [bytes(6)], 0x20, image_type),
            line=f"❌ TGADecoder::decode(): {why}")
    add("tga-short.tga", "TGA", tga(2, 1, 24, [bytes(6)], 0x20)[:17], line="❌ TGADecoder::decode(): Failed to load the header")
    add("tga-raster-short.tga", "TGA", tga(2, 2, 24, [bytes(6), bytes(5)], 0x20),
        line="❌ TGADecoder::decode(): Pixel data is truncated")
    add("tga-id-past-end.tga", "TGA", tga(2, 1, 24, [], 0x20, ident=b"")[:2] + b"\x02" + tga(2, 1, 24, [], 0x20)[3:],
        line="❌ TGADecoder::decode(): Pixel data is truncated")
    add("tga-huge.tga", "TGA", tga(65535, 65535, 24, [bytes(12)], 0x20),
        line="❌ TGADecoder::decode(): Image size 65535x65535 is not supported")


# ---- Netpbm ---------------------------------------------------------------------------------------------

def scale(value, maxval):
    x = value / maxval
    return 255 if x >= 1 else int(x * 255 + 0.5)


def ppm_cases():
    grey = lambda v: (v, v, v, 255)
    add("p1.pbm", "PPM", b"P1\n3 2\n1 0 1\n0 1 0\n", [[grey(0), grey(255), grey(0)], [grey(255), grey(0), grey(255)]],
        (3, 2))
    add("p1-packed.pbm", "PPM", b"P1\n3 2\n101010", [[grey(0), grey(255), grey(0)], [grey(255), grey(0), grey(255)]],
        (3, 2))
    add("p2-maxval-15.pgm", "PPM", b"P2\n# a comment\n2 2\n15\n0 15\n7 20\n",
        [[grey(0), grey(255)], [grey(scale(7, 15)), grey(255)]], (2, 2))
    add("p3-crlf.ppm", "PPM", b"P3\r\n2 1\r\n255\r\n255 0 0\r\n0 0 255\r\n", [[(255, 0, 0, 255), (0, 0, 255, 255)]],
        (2, 1))
    add("p3-wrapped.ppm", "PPM", b"P3\n3 1\n255\n1 2 3 4\n5 6 7 8 9 \n", [[(1, 2, 3, 255), (4, 5, 6, 255),
                                                                          (7, 8, 9, 255)]], (3, 1))
    bits = [[(x + y) % 3 == 0 for x in range(9)] for y in range(2)]
    raster = b"".join(pack_indices([int(b) for b in row], 1) for row in bits)
    add("p4-width-9.pbm", "PPM", b"P4\n9 2\n" + raster, [[grey(0 if b else 255) for b in row] for row in bits], (9, 2))
    add("p5-maxval-100.pgm", "PPM", b"P5\n3 1\n100\n" + bytes((0, 50, 100)),
        [[grey(0), grey(scale(50, 100)), grey(255)]], (3, 1))
    picture = pattern(4, 2)
    rgb = bytes(c for row in picture for p in row for c in p[:3])
    add("p6.ppm", "PPM", b"P6\n4 2\n255\n" + rgb, picture, (4, 2))
    # Bytes between the maxval and the raster: the raster is read from the end.
    add("p6-extra-before-raster.ppm", "PPM", b"P6\n4 2\n255\n\n\n\n" + rgb, picture, (4, 2))
    add("p5-extra-before-raster.pgm", "PPM", b"P5 2 1 255  \n" + bytes((9, 200)), [[grey(9), grey(200)]], (2, 1))
    # Bad input.
    add("ppm-magic.ppm", "PPM", b"P7\n1 1\n255\n\x00\x00\x00", line="❌ PPMDecoder::decode(): Invalid header")
    add("ppm-letters.ppm", "PPM", b"P6\n2x 1\n255\n" + bytes(6), line="❌ PPMDecoder::decode(): Invalid header")
    for size in (b"0", b"16385", b"99999999999"):
        add(f"ppm-width-{size.decode()}.ppm", "PPM", b"P6\n" + size + b" 1\n255\n" + bytes(6),
            line="❌ PPMDecoder::decode(): Invalid header")
    add("ppm-maxval-0.ppm", "PPM", b"P6\n1 1\n0\n" + bytes(3), line="❌ PPMDecoder::decode(): Invalid header")
    add("ppm-p3-short.ppm", "PPM", b"P3\n2 1\n255\n10 20 30 40 50\n", line="❌ PPMDecoder::decode(): Invalid pixel data")
    add("ppm-p3-letter.ppm", "PPM", b"P3\n2 1\n255\n1 2 3 4 x 6\n", line="❌ PPMDecoder::decode(): Invalid pixel data")
    add("ppm-p6-short.ppm", "PPM", b"P6\n2 2\n255\n" + bytes(11), line="❌ PPMDecoder::decode(): Pixel data is truncated")
    add("ppm-text-16384.ppm", "PPM", b"P3\n16384 16384\n255\n0 0", line="❌ PPMDecoder::decode(): Pixel data is truncated")


# ---- The library codecs' bad input ----------------------------------------------------------------------

def library_cases():
    side = 46340
    screen = b"GIF89a" + struct.pack("<HHBBB", side, side, 0x80, 0, 0) + bytes(6)
    frame = b"\x2c" + struct.pack("<HHHHB", 0, 0, side, side, 0) + b"\x02\x02\x44\x01\x00"
    add("gif-46340-in-35-bytes.gif", "GIF", (screen + frame + b"\x3b").ljust(35, b"\x00"), info=(side, side),
        line=f"❌ GIFDecoder::decode(): Image size {side}x{side} is not supported")
    add("gif-bad-signature.gif", "GIF", b"GXF89a" + bytes(30), info=(0, 0),
        line="❌ GIFDecoder::decode(): Data is not in GIF format")
    riff = b"RIFF" + struct.pack("<I", 24) + b"WEBPVP8X" + struct.pack("<I", 10) + bytes(4)
    canvas = riff + (20000 - 1).to_bytes(3, "little") + (10 - 1).to_bytes(3, "little") + bytes(2)
    add("webp-vp8x-20000x10.webp", "WebP", canvas, info=(20000, 10),
        line="❌ WebPDecoder::decode(): Image size 20000x10 is not supported")
    add("webp-20-bytes.webp", "WebP", canvas[:20], line="❌ WebPDecoder::decode(): VP8_STATUS_NOT_ENOUGH_DATA (7)")
    entries = [(256, 4, 16384), (257, 4, 16384), (258, 3, 8), (259, 3, 5), (273, 4, 8 + 2 + 12 * 7 + 4),
               (277, 3, 4), (279, 4, 64)]
    ifd = struct.pack("<H", len(entries)) + b"".join(
        struct.pack("<HHI", t, k, 1) + (struct.pack("<HH", v, 0) if k == 3 else struct.pack("<I", v))
        for t, k, v in entries)
    add("tiff-16384-short-lzw-strip.tif", "TIFF", b"II*\x00" + struct.pack("<I", 8) + ifd + bytes(4) + bytes(64),
        info=(16384, 16384), line="❌ TIFFDecoder::decode(): The data is too short for a 16384x16384 image")
    add("tiff-byte-order.tif", "TIFF", b"XX*\x00" + bytes(20),
        line="❌ TIFFDecoder::decode(): Not a TIFF or MDI file, bad magic number 22616 (0x5858)")


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    bmp_cases()
    tga_cases()
    ppm_cases()
    library_cases()
    lines = []
    for name, codec, data, pixels, width, height, info, line in CASES:
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        if pixels:
            with open(os.path.join(out_dir, name + ".rgba"), "wb") as f:
                f.write(bytes(c for row in pixels for p in row for c in p))
        lines.append("\t".join((name, codec, str(width), str(height), info, line)))
    with open(os.path.join(out_dir, "manifest.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
