#!/usr/bin/python3
"""Writes the example's input: 0.2 s of silence, a 0.5 s 440 Hz tone, 0.3 s of silence; 16-bit mono at 22050 Hz.

Usage: make_input.py <output.wav>
"""
import math
import struct
import sys
import wave

RATE = 22050
frames = [0] * int(0.2 * RATE)
frames += [int(12000 * math.sin(2 * math.pi * 440 * i / RATE)) or 1 for i in range(int(0.5 * RATE))]
frames += [0] * int(0.3 * RATE)
with wave.open(sys.argv[1], 'wb') as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(struct.pack('<%dh' % len(frames), *frames))
