"""Checks the engine's palettes, as printed by the dump program, against the CSS Color Level 3 keywords."""
import subprocess
import sys

import webcolors

ENGINE_COLOURS = {"DefaultLetterbox": (1, 2, 3), "DefaultBackground": (11, 22, 33)}


def to_linear(c):
    c = c / 255.0
    return c / 12.92 if c < 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    srgb, linear = {}, {}
    for line in out.splitlines():
        kind, name, *values = line.split()
        (srgb if kind == "sRGB" else linear)[name] = values
    failures = []

    expected = {}
    for css_name, hex_value in webcolors.CSS3_NAMES_TO_HEX.items():
        rgb = webcolors.hex_to_rgb(hex_value)
        expected[css_name[0].upper() + css_name[1:].lower()] = (rgb.red, rgb.green, rgb.blue)
    if len(expected) != 147:
        failures.append("webcolors lists %d CSS3 names" % len(expected))
    expected.update(ENGINE_COLOURS)

    if set(srgb) != set(expected):
        failures.append("names differ: missing %s, extra %s" % (sorted(set(expected) - set(srgb)), sorted(set(srgb) - set(expected))))
    if set(linear) != set(expected):
        failures.append("linear names differ: %s" % sorted(set(linear) ^ set(expected)))

    for name, rgb in expected.items():
        if name in srgb and tuple(int(v) for v in srgb[name]) != rgb + (255,):
            failures.append("%s is %s, CSS says %s" % (name, srgb[name], rgb))
        if name in linear:
            got = [float(v) for v in linear[name]]
            want = [round(to_linear(c), 5) for c in rgb] + [1.0]
            if got != want:
                failures.append("linear %s is %s, expected %s" % (name, got, want))

    for f in failures:
        print(f)
    print("%d passed, %d failed" % (len(expected) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
