#!/usr/bin/env python3
"""Writes the PNG cases that the public suite lacks: 16-bit grey samples, damaged files and size bounds.

Usage: make_cases.py OUTPUT_DIR. Writes the files and manifest.tsv with one line per case:
name <TAB> kind <TAB> detail, where kind is one of
  grey16     detail = the sample file (raw little-endian uint16, row-major) the grid must equal
  fatal      the decoder must give the empty image and one fail line
  benign     the decoder must give a non-empty image and no fail line
  oversize   the decoder must refuse with the size message; detail = "WxH"
  decodes    a valid file that must decode; detail = "WxH"
Only the Python standard library is used.
"""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, bit_depth, color_type, raw_rows, extra_before=(), extra_after=(), idat_parts=1,
        ihdr=None):
    """raw_rows: the filtered scanlines (each with its filter byte) as one bytes object."""
    sig = b"\x89PNG\r\n\x1a\n"
    if ihdr is None:
        ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0)
    out = sig + chunk(b"IHDR", ihdr)
    for c in extra_before:
        out += c
    data = zlib.compress(raw_rows, 9)
    step = max(1, (len(data) + idat_parts - 1) // idat_parts)
    for i in range(0, len(data), step):
        out += chunk(b"IDAT", data[i:i + step])
    for c in extra_after:
        out += c
    out += chunk(b"IEND", b"")
    return out


def rows_of(width, height, bytes_per_row_fn):
    return b"".join(b"\x00" + bytes_per_row_fn(y) for y in range(height))


def chunks_of(data):
    """(offset of length field, kind, data offset, data length) of every chunk."""
    pos = 8
    found = []
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        found.append((pos, data[pos + 4:pos + 8], pos + 8, length))
        pos += 12 + length
    return found


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    manifest = []

    def write(name, data, kind, detail=""):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        manifest.append((name, kind, detail))

    # 16-bit grey samples, with and without tRNS; the samples cover both bytes.
    w, h = 13, 7
    samples = [((x * 5003 + y * 31337) * 7) & 0xFFFF for y in range(h) for x in range(w)]
    raw = rows_of(w, h, lambda y: b"".join(struct.pack(">H", samples[y * w + x]) for x in range(w)))
    with open(os.path.join(out_dir, "grey16.samples"), "wb") as f:
        f.write(b"".join(struct.pack("<H", s) for s in samples))
    write("grey16.png", png(w, h, 16, 0, raw), "grey16", "grey16.samples")
    write("grey16_trns.png", png(w, h, 16, 0, raw, extra_before=[chunk(b"tRNS", struct.pack(">H", samples[3]))]),
          "grey16", "grey16.samples")

    # A good RGBA file with ancillary chunks, and a palette file, to damage.
    w, h = 32, 32
    rgba = rows_of(w, h, lambda y: b"".join(bytes(((x * 8) & 255, (y * 8) & 255, ((x ^ y) * 8) & 255, (255 - x) & 255))
                                            for x in range(w)))
    good = png(w, h, 8, 6, rgba, idat_parts=3,
               extra_before=[chunk(b"gAMA", struct.pack(">I", 45455)), chunk(b"tEXt", b"Comment\x00generated")],
               extra_after=[chunk(b"tIME", struct.pack(">HBBBBB", 2026, 12, 14, 10, 15, 30))])
    write("good_rgba.png", good, "decodes", "32x32")
    palette = bytes(v for i in range(16) for v in (i * 16, 255 - i * 16, 128))
    pal_raw = rows_of(w, h, lambda y: bytes(((x + y) % 16) for x in range(w)))
    good_pal = png(w, h, 8, 3, pal_raw, extra_before=[chunk(b"PLTE", palette), chunk(b"tRNS", bytes(range(0, 160, 20)))])
    write("good_palette.png", good_pal, "decodes", "32x32")

    # Truncation at about 20 offsets, from inside the signature to just before the end.
    length = len(good)
    offsets = sorted(set([1, 7, 8, 12, 20, 33, 40, 60] + [length * k // 16 for k in range(2, 16)] + [length - 13, length - 1]))
    for off in offsets:
        write("trunc_%05d.png" % off, good[:off], "fatal")

    # One flipped byte in each chunk's data and in each CRC. Critical chunks are fatal, ancillary ones dropped.
    for index, (pos, kind, data_pos, data_len) in enumerate(chunks_of(good)):
        critical = not (kind[0] & 0x20)
        outcome = "fatal" if critical else "benign"
        if data_len > 0:
            damaged = bytearray(good)
            damaged[data_pos + data_len // 2] ^= 0x5A
            write("flip_data_%d_%s.png" % (index, kind.decode()), bytes(damaged), outcome)
        damaged = bytearray(good)
        damaged[data_pos + data_len + 1] ^= 0x01
        write("flip_crc_%d_%s.png" % (index, kind.decode()), bytes(damaged), outcome)
    for index, (pos, kind, data_pos, data_len) in enumerate(chunks_of(good_pal)):
        if kind == b"PLTE":
            damaged = bytearray(good_pal)
            damaged[data_pos + 4] ^= 0x10
            write("flip_data_palette_PLTE.png", bytes(damaged), "fatal")

    # Header cases.
    small = rows_of(4, 4, lambda y: bytes(12))
    write("bad_signature.png", b"\x89PNX" + png(4, 4, 8, 2, small)[4:], "fatal")
    write("bad_depth.png", png(4, 4, 7, 2, small), "fatal")
    write("bad_depth_for_type.png", png(4, 4, 4, 2, small), "fatal")
    write("bad_color_type.png", png(4, 4, 8, 5, small), "fatal")
    write("missing_plte.png", png(4, 4, 8, 3, rows_of(4, 4, lambda y: bytes(4))), "fatal")
    write("width_zero.png", png(0, 4, 8, 2, b""), "fatal")
    write("width_2pow31.png", png(1 << 31, 1, 8, 2, b"\x00"), "fatal")
    long_chunk = bytearray(png(4, 4, 8, 2, small))
    first_idat = [c for c in chunks_of(bytes(long_chunk)) if c[1] == b"IDAT"][0][0]
    long_chunk[first_idat:first_idat + 4] = struct.pack(">I", 0x80000001)
    write("chunk_length_past_2pow31.png", bytes(long_chunk), "fatal")
    bad_zlib = bytearray(png(4, 4, 8, 2, small))
    idat = [c for c in chunks_of(bytes(bad_zlib)) if c[1] == b"IDAT"][0]
    body = bytearray(bad_zlib[idat[0] + 4:idat[2] + idat[3]])
    body[4] ^= 0xFF  # the zlib header's first byte
    bad_zlib[idat[0] + 4:idat[2] + idat[3]] = body
    bad_zlib[idat[2] + idat[3]:idat[2] + idat[3] + 4] = struct.pack(">I", zlib.crc32(bytes(body)) & 0xFFFFFFFF)
    write("bad_zlib.png", bytes(bad_zlib), "fatal")

    # Benign damage that libpng drops.
    write("trns_longer_than_plte.png", png(4, 4, 8, 3, rows_of(4, 4, lambda y: bytes(4)),
                                            extra_before=[chunk(b"PLTE", bytes(6)), chunk(b"tRNS", bytes(5))]), "benign")
    write("index_past_plte.png", png(4, 4, 8, 3, rows_of(4, 4, lambda y: bytes([0, 1, 7, 200])),
                                     extra_before=[chunk(b"PLTE", bytes(range(6)))]), "benign")
    bomb = zlib.compressobj(9)
    zdata = b"".join(bomb.compress(bytes(1 << 20)) for _ in range(100)) + bomb.flush()
    write("ztxt_100mb.png", png(4, 4, 8, 2, small, extra_before=[chunk(b"zTXt", b"Bomb\x00\x00" + zdata)]), "benign")

    # Size bounds: a huge header with almost no data, the side limit, and the largest accepted side.
    huge = png(16384, 16384, 8, 6, b"")[:33]
    write("huge_header_200_bytes.png", huge + chunk(b"IDAT", zlib.compress(bytes(1 << 20), 9)[:188]), "fatal")
    write("width_16385.png", png(16385, 1, 8, 0, b"\x00" + bytes(16385)), "oversize", "16385x1")
    write("height_16385.png", png(1, 16385, 8, 0, bytes(2 * 16385)), "oversize", "1x16385")
    write("width_16384.png", png(16384, 1, 8, 0, b"\x00" + bytes(16384)), "decodes", "16384x1")

    with open(os.path.join(out_dir, "manifest.tsv"), "w") as f:
        for name, kind, detail in manifest:
            f.write("%s\t%s\t%s\n" % (name, kind, detail))


if __name__ == "__main__":
    main()
