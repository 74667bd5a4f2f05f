#!/usr/bin/env python3
"""Writes the example's input: a 64 x 48 gradient as a 24-bit bottom-up BMP.  make_sample.py OUT.bmp"""
import struct
import sys

width, height = 64, 48
row = (width * 3 + 3) // 4 * 4
pixels = bytearray()
for y in range(height - 1, -1, -1):
    line = bytearray()
    for x in range(width):
        line += bytes(((x * 4) % 256, (y * 5) % 256, ((x + y) * 2) % 256))  # blue, green, red
    pixels += line + bytes(row - len(line))
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
with open(sys.argv[1], "wb") as f:
    f.write(header + pixels)
