#!/usr/bin/python3
"""Writes the audio example's sound: 1 s of a 220 Hz tone with its octave, 16-bit stereo at 44100 Hz, whole periods so
that it loops without a seam.

Usage: make_sound.py <output.wav>
"""
import math
import struct
import sys
import wave

RATE = 44100
samples = []
for i in range(RATE):
    t = i / RATE
    v = 0.3 * math.sin(2 * math.pi * 220 * t) + 0.1 * math.sin(2 * math.pi * 440 * t)
    s = int(round(v * 32767))
    samples += [s, s]
with wave.open(sys.argv[1], 'wb') as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(struct.pack('<%dh' % len(samples), *samples))
