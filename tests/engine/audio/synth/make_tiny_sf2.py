#!/usr/bin/env python3
"""Writes the SoundFont tests' tiny General MIDI bank and its damaged variants (standard library only).

  make_tiny_sf2.py <output folder> [fuzz seed folder]

tiny.sf2: one looped 441 Hz sine (tuned to sound 440 Hz at key 69), 128 presets in bank 0, preset p tuned
(p - 64) x 25 cents away, and drum kits 0 and 16 in bank 128 at +1800 and +2100 cents, so the preset that played is
heard in the pitch. The instrument's release is 50 ms, so notes apart leave silence between them.
Damaged: empty.sf2, half.sf2 (cut in half), random.sf2, phdr37.sf2 (a preset header chunk of 37 bytes),
huge_chunk.sf2 (the pdta list claims 0xFFFFFFF0 bytes).
"""
import math
import os
import random
import struct
import sys

SAMPLE_RATE = 44100
PERIOD = 100  # frames: 441 Hz
PERIODS = 10
KITS = {0: 1800, 16: 2100}


def chunk(ident, payload):
    pad = b"\0" if len(payload) % 2 else b""
    return ident + struct.pack("<I", len(payload)) + payload + pad


def list_chunk(kind, payload):
    return chunk(b"LIST", kind + payload)


def name20(text):
    return text.encode("ascii")[:19].ljust(20, b"\0")


def gen(oper, amount):
    return struct.pack("<Hh", oper, amount)


def build(phdr37=False):
    frames = PERIOD * PERIODS
    samples = [int(round(16000 * math.sin(2 * math.pi * i / PERIOD))) for i in range(frames)] + [0] * 46
    smpl = struct.pack("<%dh" % len(samples), *samples)

    info = chunk(b"ifil", struct.pack("<HH", 2, 1)) + chunk(b"isng", b"EMU8000\0") + chunk(b"INAM", b"tiny\0\0")

    presets = [(p, 0, (p - 64) * 25) for p in range(128)] + [(kit, 128, cents) for kit, cents in KITS.items()]
    phdr = b""
    pbag = b""
    pgen = b""
    gens = 0
    for index, (program, bank, cents) in enumerate(presets):
        phdr += name20("p%d-%d" % (bank, program)) + struct.pack("<HHHIII", program, bank, index, 0, 0, 0)
        pbag += struct.pack("<HH", gens, 0)
        coarse = int(cents / 100)
        fine = cents - 100 * coarse
        pgen += gen(51, coarse) + gen(52, fine) + gen(41, 0)
        gens += 3
    phdr += name20("EOP") + struct.pack("<HHHIII", 0, 0, len(presets), 0, 0, 0)
    pbag += struct.pack("<HH", gens, 0)
    pgen += gen(0, 0)
    if phdr37:
        phdr = phdr[:37]
    pmod = b"\0" * 10

    inst = name20("sine") + struct.pack("<H", 0) + name20("EOI") + struct.pack("<H", 1)
    ibag = struct.pack("<HH", 0, 0) + struct.pack("<HH", 3, 0)
    imod = b"\0" * 10
    # Release 50 ms (timecents 1200 log2 0.05), looping, then the sample.
    igen = gen(38, int(round(1200 * math.log2(0.05)))) + gen(54, 1) + gen(53, 0) + gen(0, 0)
    shdr = (name20("sine") + struct.pack("<IIIIIBbHH", 0, frames, 0, frames, SAMPLE_RATE, 69, -4, 0, 1) +
            name20("EOS") + struct.pack("<IIIIIBbHH", 0, 0, 0, 0, 0, 0, 0, 0, 0))

    pdta = (chunk(b"phdr", phdr) + chunk(b"pbag", pbag) + chunk(b"pmod", pmod) + chunk(b"pgen", pgen) +
            chunk(b"inst", inst) + chunk(b"ibag", ibag) + chunk(b"imod", imod) + chunk(b"igen", igen) +
            chunk(b"shdr", shdr))
    body = b"sfbk" + list_chunk(b"INFO", info) + list_chunk(b"sdta", chunk(b"smpl", smpl)) + list_chunk(b"pdta", pdta)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    good = build()
    files = {
        "tiny.sf2": good,
        "empty.sf2": b"",
        "half.sf2": good[: len(good) // 2],
        "random.sf2": random.Random(35).randbytes(len(good)),
        "phdr37.sf2": build(phdr37=True),
    }
    pdta = good.index(b"pdta") - 8
    files["huge_chunk.sf2"] = good[: pdta + 4] + struct.pack("<I", 0xFFFFFFF0) + good[pdta + 8:]
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    if len(sys.argv) > 2:
        os.makedirs(sys.argv[2], exist_ok=True)
        for name in ("tiny.sf2", "half.sf2", "phdr37.sf2"):
            with open(os.path.join(sys.argv[2], name), "wb") as f:
                f.write(files[name])


if __name__ == "__main__":
    main()
