#!/usr/bin/env python3
"""Makes the simulator's sound effects: 16-bit PCM mono WAVE files at 44100 Hz.

Usage: make_sounds.py <output folder>

Standard library only, with its own fixed-seed generator, so every run writes the same bytes.
Loops are exactly periodic: tone frequencies are whole in the loop length and noise is filtered
around the buffer twice, so the end runs into the start without a click.
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
MAX_PEAK = 0.89  # -1 dBFS: one-shots may be played with gains above 1
FADE = 0.005  # seconds of fade at both ends of a one-shot

# Hover rotor frequencies: whole multiples of 0.5 Hz, so they repeat in a 2 s loop. The first rotor is the
# loudest, so the hum's pitch is its frequency.
HOVER = 180.0
ROTOR_OFFSETS = (0.0, -2.5, 2.0, 4.5)
ROTOR_LEVELS = (1.0, 0.45, 0.4, 0.35)
HARMONICS = (1.0, 0.35, 0.18, 0.09)

HOVER_RMS = 0.12
RISE_GAIN = 10 ** (3 / 20)
DESCENT_GAIN = 10 ** (-3 / 20)


class XorShift64Star:
    """xorshift64*: small, fixed and the same on every platform."""

    MASK = (1 << 64) - 1

    def __init__(self, seed):
        self.state = seed & self.MASK or 1

    def next(self):
        x = self.state
        x ^= x >> 12
        x ^= (x << 25) & self.MASK
        x ^= x >> 27
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & self.MASK

    def uniform(self):
        """A value in [-1, 1)."""
        return (self.next() >> 11) * (2.0 / (1 << 53)) - 1.0


def white_noise(count, seed):
    rng = XorShift64Star(seed)
    return [rng.uniform() for _ in range(count)]


def one_pole_coefficient(cutoff):
    return 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)


def low_pass(samples, cutoff, circular=False):
    a = one_pole_coefficient(cutoff)
    y = 0.0
    if circular:
        # Run once around the buffer to settle the state the loop's end leaves at its start.
        for x in samples:
            y += a * (x - y)
    out = []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def high_pass(samples, cutoff, circular=False):
    low = low_pass(samples, cutoff, circular)
    return [x - l for x, l in zip(samples, low)]


def pink(samples, circular):
    """Paul Kellet's economical pink filter."""
    b = [0.0] * 3

    def step(x):
        b[0] = 0.99765 * b[0] + x * 0.0990460
        b[1] = 0.96300 * b[1] + x * 0.2965164
        b[2] = 0.57000 * b[2] + x * 1.0526913
        return b[0] + b[1] + b[2] + x * 0.1848

    if circular:
        for x in samples:
            step(x)
    return [step(x) for x in samples]


def remove_dc(samples):
    mean = sum(samples) / len(samples)
    return [x - mean for x in samples]


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / len(samples))


def scale_to_rms(samples, level):
    gain = level / rms(samples)
    return [x * gain for x in samples]


def scale_to_peak(samples, level):
    gain = level / max(abs(x) for x in samples)
    return [x * gain for x in samples]


def fade_ends(samples, seconds=FADE):
    """Raised-cosine fades that start and end at exact silence."""
    n = max(2, int(round(seconds * RATE)))
    out = list(samples)
    for i in range(n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / n)
        out[i] *= g
        out[-1 - i] *= g
    return out


def hum(count, frequency_at, level_at, seed, noise=0.05, noise_cutoff=3000.0, circular=True):
    """Four detuned rotors with falling harmonics plus a little broadband air noise.

    frequency_at(t) scales the hover pitch (1.0 = hover); level_at(t) is the amplitude.
    """
    phases = [0.0] * len(ROTOR_OFFSETS)
    out = []
    for i in range(count):
        t = i / RATE
        ratio = frequency_at(t)
        value = 0.0
        for r, (offset, rotor_level) in enumerate(zip(ROTOR_OFFSETS, ROTOR_LEVELS)):
            phase = phases[r]
            for k, harmonic_level in enumerate(HARMONICS, start=1):
                value += rotor_level * harmonic_level * math.sin(k * phase)
            phases[r] = (phase + 2.0 * math.pi * (HOVER + offset) * ratio / RATE) % (2.0 * math.pi)
        out.append(value * level_at(t))
    air = low_pass(white_noise(count, seed), noise_cutoff, circular)
    air = scale_to_rms(air, noise * rms(out))
    return [x + n for x, n in zip(out, air)]


def loop_hum(ratio, seed, noise):
    """A steady loop: every partial is whole in 2 s because ratio * frequency stays a multiple of 0.5 Hz."""
    count = 2 * RATE
    out = []
    for i in range(count):
        t = i / RATE
        value = 0.0
        for offset, rotor_level in zip(ROTOR_OFFSETS, ROTOR_LEVELS):
            f = round((HOVER + offset) * ratio * 2.0) / 2.0
            for k, harmonic_level in enumerate(HARMONICS, start=1):
                value += rotor_level * harmonic_level * math.sin(2.0 * math.pi * k * f * t)
        out.append(value)
    air = low_pass(white_noise(count, seed), 3000.0, circular=True)
    air = scale_to_rms(air, noise * rms(out))
    return rotate_to_typical(remove_dc([x + n for x, n in zip(out, air)]))


def rotate_to_typical(samples, seconds=0.02):
    """Rotates a loop so that its seam lies where its 20 ms level is the median one.

    A loop is periodic, so any rotation still joins; a seam at a beat's peak would be heard as a bump.
    """
    n = int(seconds * RATE)
    levels = [rms(samples[i : i + n]) for i in range(0, len(samples) - n + 1, n)]
    median = sorted(levels)[len(levels) // 2]
    best, best_error = 0, None
    for start in range(0, len(samples) - n + 1, n // 4):
        error = abs(math.log(rms(samples[start : start + n]) / median))
        if best_error is None or error < best_error:
            best, best_error = start, error
    seam = best + n // 2
    return samples[seam:] + samples[:seam]


def smooth(x):
    """0 to 1 over [0, 1], with flat ends."""
    x = min(1.0, max(0.0, x))
    return x * x * (3.0 - 2.0 * x)


def transition(duration, from_ratio, to_ratio, from_level, to_level, seed):
    count = int(round(duration * RATE))
    samples = hum(
        count,
        lambda t: from_ratio + (to_ratio - from_ratio) * smooth(t / duration),
        lambda t: from_level + (to_level - from_level) * smooth(t / duration),
        seed,
        circular=False,
    )
    return fade_ends(remove_dc(samples), 0.01)


def fly_rotation():
    duration = 0.4
    count = int(round(duration * RATE))
    noise = white_noise(count, 41)
    out = []
    low = band = 0.0
    for i, x in enumerate(noise):
        u = i / count
        centre = 500.0 + 1500.0 * math.sin(math.pi * u)  # bends up, then down
        f = 2.0 * math.sin(math.pi * centre / RATE)
        q = 0.35
        high = x - low - q * band
        band += f * high
        low += f * band
        out.append(band * math.sin(math.pi * u) ** 2)
    return fade_ends(remove_dc(out))


def ground_landing():
    duration = 1.5
    count = int(round(duration * RATE))
    spin = hum(
        count,
        lambda t: 1.0 - 0.6 * smooth(t / 1.2),
        lambda t: (1.0 - smooth(t / 1.25)) ** 2,
        51,
        circular=False,
    )
    gain = HOVER_RMS / rms(spin[: RATE // 10])
    spin = [x * gain for x in spin]
    out = []
    for i, x in enumerate(spin):
        t = i / RATE
        thump = 0.0
        if t >= 0.08:
            d = t - 0.08
            thump = 0.35 * math.sin(2.0 * math.pi * 55.0 * d) * math.exp(-d / 0.05) * smooth(d / 0.004)
        out.append(x + thump)
    return fade_ends(remove_dc(out), 0.01)


def ground_start():
    duration = 0.4
    count = int(round(duration * RATE))
    samples = hum(count, lambda t: 0.5 + 0.7 * smooth(t / duration), lambda t: 0.4 + 0.6 * smooth(t / 0.2), 61,
                  circular=False)
    return fade_ends(remove_dc(scale_to_rms(samples, HOVER_RMS * 0.8)), 0.01)


def wind_1():
    count = 4 * RATE
    noise = white_noise(count, 71)
    band = high_pass(high_pass(noise, 220.0, True), 220.0, True)
    band = low_pass(low_pass(band, 1000.0, True), 1000.0, True)
    out = []
    for i, x in enumerate(band):
        t = i / RATE
        # 0.25 Hz and 0.5 Hz are whole in 4 s; the swell goes from 0.2 to 1.
        swell = 0.5 + 0.3 * math.sin(2.0 * math.pi * 0.25 * t) + 0.2 * math.sin(2.0 * math.pi * 0.5 * t + 1.0)
        out.append(x * max(0.15, swell))
    return rotate_to_typical(remove_dc(scale_to_peak(out, 0.6)))


def wind_2():
    count = 4 * RATE
    air = pink(white_noise(count, 81), True)
    air = low_pass(low_pass(low_pass(air, 800.0, True), 800.0, True), 800.0, True)
    air = high_pass(air, 40.0, True)
    return rotate_to_typical(remove_dc(scale_to_rms(air, 0.06)))


def beep(duration=0.12):
    count = int(round(duration * RATE))
    return fade_ends([0.8 * math.sin(2.0 * math.pi * 1000.0 * i / RATE) for i in range(count)])


def system_beep_double():
    gap = int(round(0.35 * RATE)) - 2 * len(beep())
    return beep() + [0.0] * gap + beep()


def system_title():
    duration = 2.0
    count = int(round(duration * RATE))
    out = [0.0] * count
    # Three bell strikes, each higher; a bell's partials are not harmonic.
    for onset, fundamental in ((0.0, 660.0), (0.3, 880.0), (0.6, 1320.0)):
        start = int(round(onset * RATE))
        for i in range(start, count):
            d = (i - start) / RATE
            attack = smooth(d / 0.004)
            value = 0.0
            for ratio, level, decay in ((1.0, 1.0, 0.45), (2.76, 0.3, 0.18), (5.4, 0.12, 0.08)):
                value += level * math.sin(2.0 * math.pi * fundamental * ratio * d) * math.exp(-d / decay)
            out[i] += 0.3 * attack * value
    noise = low_pass(high_pass(white_noise(count, 91), 800.0), 3000.0)
    for i, x in enumerate(noise):
        u = i / count
        out[i] += 0.25 * x * math.sin(math.pi * min(1.0, u / 0.6)) ** 2 * (u < 0.6)
    # Everything has died away by the end; the fade makes the last sample exact silence.
    tail = int(round(0.3 * RATE))
    for i in range(tail):
        out[count - tail + i] *= 0.5 + 0.5 * math.cos(math.pi * i / tail)
    return fade_ends(remove_dc(out))


def make_all():
    hover = scale_to_rms(loop_hum(1.0, 11, 0.05), HOVER_RMS)
    rise = scale_to_rms(loop_hum(1.15, 12, 0.05), HOVER_RMS * RISE_GAIN)
    descent = scale_to_rms(loop_hum(0.9, 13, 0.18), HOVER_RMS * DESCENT_GAIN)
    ground = scale_to_rms(loop_hum(0.5, 14, 0.08), HOVER_RMS * 0.6)

    def start_to(level_ratio, samples):
        return [x * HOVER_RMS * level_ratio for x in samples]

    # The transitions are made at unit level and matched to the loops they lead into.
    unit = 1.0 / rms(loop_hum(1.0, 11, 0.05))
    sounds = {
        "fly_normal_loop.wav": hover,
        "fly_normal_start.wav": start_to(unit, transition(0.7, 0.5, 1.0, 0.3, 1.0, 21)),
        "fly_rotation.wav": scale_to_peak(fly_rotation(), 0.5),
        "fly_rise_start.wav": start_to(unit, transition(0.7, 1.0, 1.15, 1.0, RISE_GAIN, 22)),
        "fly_rise_loop.wav": rise,
        "fly_descent_start.wav": start_to(unit, transition(0.7, 1.0, 0.9, 1.0, DESCENT_GAIN, 23)),
        "fly_descent_loop.wav": descent,
        "ground_landing.wav": ground_landing(),
        "ground_start.wav": ground_start(),
        "ground_loop.wav": ground,
        "wind_1.wav": wind_1(),
        "wind_2.wav": wind_2(),
        "system_beep.wav": beep(),
        "system_beep_double.wav": system_beep_double(),
        "system_title.wav": scale_to_peak(system_title(), 0.8),
    }
    return sounds


def write_wave(path, samples):
    peak = max(abs(x) for x in samples)
    if peak > MAX_PEAK:
        raise SystemExit(f"{os.path.basename(path)}: peak {peak:.3f} above {MAX_PEAK}")
    data = struct.pack(f"<{len(samples)}h", *(int(round(x * 32767.0)) for x in samples))
    temporary = path + ".tmp"
    with wave.open(temporary, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)
    os.replace(temporary, path)


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make_sounds.py <output folder>")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, samples in sorted(make_all().items()):
        write_wave(os.path.join(folder, name), samples)


if __name__ == "__main__":
    main()
