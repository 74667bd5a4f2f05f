#!/usr/bin/python3
"""Compares the script's HSV conversions, written as CSV by the C++ test, with Python's colorsys.

Lines "hsv2rgb,h,s,v,r,g,b" and "rgb2hsv,r,g,b,h,s,v" (repr floats); hues in degrees, compared as colorsys' hue
times 360. Exit status 0 when every line agrees within 1e-12, 1 otherwise (each difference printed)."""
import colorsys
import sys

TOLERANCE = 1e-12


def main(path):
    problems = []
    counts = {"hsv2rgb": 0, "rgb2hsv": 0}
    with open(path, encoding="ascii") as lines:
        for number, line in enumerate(lines, 1):
            kind, *fields = line.strip().split(",")
            a, b, c, x, y, z = (float(f) for f in fields)
            counts[kind] += 1
            if kind == "hsv2rgb":
                expected = colorsys.hsv_to_rgb(a / 360.0, b, c)
                got = (x, y, z)
            else:
                eh, es, ev = colorsys.rgb_to_hsv(a, b, c)
                expected = (eh * 360.0, es, ev)
                got = (x, y, z)
                # A hue says nothing without chroma; 360 and 0 are one hue.
                if es == 0.0:
                    expected, got = expected[1:], got[1:]
                elif abs(got[0] - 360.0) <= TOLERANCE:
                    got = (0.0,) + got[1:]
            if any(abs(e - g) > TOLERANCE for e, g in zip(expected, got)):
                problems.append(f"line {number}: {line.strip()} where colorsys gives {expected}")
    for problem in problems:
        print(problem)
    print(f"{counts['hsv2rgb']} HSV to RGB and {counts['rgb2hsv']} RGB to HSV conversions, {len(problems)} differ")
    ok = not problems and counts["hsv2rgb"] >= 1000 and counts["rgb2hsv"] >= 1000
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
