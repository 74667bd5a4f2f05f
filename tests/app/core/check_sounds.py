#!/usr/bin/env python3
"""Checks the generated sound effects: format, length, level, pitch, sweeps and loop seams.

Usage: check_sounds.py <generator> <folder of generated files>
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
LENGTHS = {
    "fly_normal_loop.wav": 2.0,
    "fly_normal_start.wav": 0.7,
    "fly_rotation.wav": 0.4,
    "fly_rise_start.wav": 0.7,
    "fly_rise_loop.wav": 2.0,
    "fly_descent_start.wav": 0.7,
    "fly_descent_loop.wav": 2.0,
    "ground_landing.wav": 1.5,
    "ground_start.wav": 0.4,
    "ground_loop.wav": 2.0,
    "wind_1.wav": 4.0,
    "wind_2.wav": 4.0,
    "system_beep.wav": 0.12,
    "system_beep_double.wav": 0.35,
    "system_title.wav": 2.0,
}
LOOPS = {name for name in LENGTHS if "loop" in name or name.startswith("wind_")}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def db(x):
    return 20.0 * np.log10(max(x, 1e-12))


def rms(x):
    return float(np.sqrt(np.mean(np.square(x)))) if len(x) else 0.0


def read(path):
    with wave.open(path, "rb") as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
        frames = w.readframes(w.getnframes())
    return params, np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0


def pitch(x):
    """The strongest partial of (up to) 0.5 s, refined between bins."""
    x = x[: RATE // 2]
    n = 1 << 16
    spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x)), n))
    k = int(np.argmax(spectrum[1:])) + 1
    a, b, c = spectrum[k - 1], spectrum[k], spectrum[k + 1]
    shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0.0
    return (k + shift) * RATE / n


def windowed_rms(x, seconds):
    n = int(seconds * RATE)
    return np.array([rms(x[i : i + n]) for i in range(0, len(x) - n + 1, n)])


def centroid(x):
    spectrum = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / RATE)
    return float(np.sum(freqs * spectrum) / np.sum(spectrum)), freqs, spectrum


def main():
    generator, folder = sys.argv[1], sys.argv[2]
    sounds = {}
    for name, length in LENGTHS.items():
        params, x = read(os.path.join(folder, name))
        sounds[name] = x
        check(params == (1, 2, RATE, "NONE"), f"{name}: format {params}")
        check(abs(len(x) / RATE - length) <= 0.001, f"{name}: {len(x) / RATE:.4f} s, expected {length}")
        peak = float(np.max(np.abs(x)))
        check(peak <= 0.89, f"{name}: peak {peak:.3f}")
        check(db(rms(x)) > -40.0, f"{name}: RMS {db(rms(x)):.1f} dBFS")
        check(abs(float(np.mean(x))) < 1e-3, f"{name}: DC {np.mean(x):.5f}")
        if name not in LOOPS:
            # A fade of 3 ms or more is still below a third of the peak 1 ms in.
            fade = int(0.001 * RATE)
            check(x[0] == 0.0 and x[-1] == 0.0, f"{name}: does not start and end in silence")
            check(np.max(np.abs(x[:fade])) < 0.33 * peak and np.max(np.abs(x[-fade:])) < 0.33 * peak,
                  f"{name}: no fades at the ends")

    hover = pitch(sounds["fly_normal_loop.wav"])
    check(170 <= hover <= 190, f"hover pitch {hover:.1f}")
    for name, low, high in (("fly_rise_loop.wav", 1.12, 1.18), ("fly_descent_loop.wav", 0.87, 0.93),
                            ("ground_loop.wav", 0.45, 0.55)):
        ratio = pitch(sounds[name]) / hover
        check(low <= ratio <= high, f"{name}: pitch ratio {ratio:.3f}")
    beep = pitch(sounds["system_beep.wav"])
    check(995 <= beep <= 1005, f"beep pitch {beep:.1f}")
    hover_level = db(rms(sounds["fly_normal_loop.wav"]))
    check(db(rms(sounds["fly_rise_loop.wav"])) >= hover_level + 2, "rise loop not louder than hover")
    check(db(rms(sounds["fly_descent_loop.wav"])) <= hover_level - 2, "descent loop not softer than hover")

    tenth = RATE // 10
    for name, rising in (("fly_normal_start.wav", True), ("fly_rise_start.wav", True), ("ground_start.wav", True),
                         ("fly_descent_start.wav", False), ("ground_landing.wav", False)):
        x = sounds[name]
        first, last = pitch(x[:tenth]), pitch(x[-tenth:])
        check((last > first) if rising else (last < first), f"{name}: pitch {first:.1f} -> {last:.1f}")
    landing = sounds["ground_landing.wav"]
    check(db(rms(landing[-tenth:])) < -50, f"landing tail {db(rms(landing[-tenth:])):.1f} dBFS")

    wind = windowed_rms(sounds["wind_1.wav"], 0.2)
    check(wind.max() >= 2 * wind.min(), f"wind_1 swell {wind.max() / wind.min():.2f}:1")
    c, _, _ = centroid(sounds["wind_1.wav"])
    check(250 <= c <= 1500, f"wind_1 centroid {c:.0f} Hz")
    _, freqs, spectrum = centroid(sounds["wind_2.wav"])
    high = float(np.sum(spectrum[freqs > 2000]) / np.sum(spectrum))
    check(high < 0.05, f"wind_2 energy above 2 kHz {high:.3f}")
    steady = windowed_rms(sounds["wind_2.wav"], 0.2)
    check(steady.max() < 1.5 * steady.min(), f"wind_2 varies {steady.max() / steady.min():.2f}:1")

    double = sounds["system_beep_double.wav"]
    gap = double[int(0.13 * RATE) : int(0.22 * RATE)]
    check(db(rms(gap)) < -50 and rms(double[: int(0.1 * RATE)]) > 0.1 and rms(double[-int(0.1 * RATE):]) > 0.1,
          "double beep is not two bursts with a silent gap")

    title = sounds["system_title.wav"]
    envelope = np.abs(title)
    onsets = [0.0, 0.3, 0.6]
    pitches = [pitch(title[int((t + 0.01) * RATE) : int((t + 0.21) * RATE)]) for t in onsets]
    check(pitches[0] < pitches[1] < pitches[2], f"title onsets {pitches}")
    check(np.max(envelope[-tenth:]) < 0.01, "title does not decay to silence")

    for name in sorted(LOOPS):
        x = sounds[name]
        steps = np.abs(np.diff(x))
        seam = abs(x[0] - x[-1])
        check(seam <= np.percentile(steps, 99.9), f"{name}: seam jump {seam:.4f}")
        n = int(0.02 * RATE)
        joined = np.concatenate([x[-n // 2 :], x[: n // 2]])
        if name == "wind_1.wav":
            reference = rms(np.concatenate([x[-3 * n // 2 : -n // 2], x[n // 2 : 3 * n // 2]]))
        else:
            reference = float(np.median(windowed_rms(x, 0.02)))
        difference = db(rms(joined)) - db(reference)
        check(abs(difference) <= 1.5, f"{name}: seam level {difference:+.2f} dB")

    with tempfile.TemporaryDirectory() as again:
        subprocess.run([sys.executable, generator, again], check=True)
        for name in LENGTHS:
            with open(os.path.join(folder, name), "rb") as a, open(os.path.join(again, name), "rb") as b:
                check(a.read() == b.read(), f"{name}: a second run gives other bytes")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(LENGTHS)} files, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
