#!/usr/bin/python3
"""Writes seeded random polynomials with numpy's real roots for the root solver tests.

Usage: make_root_cases.py <output file>

Each line: <degree> <coefficients, highest first> <real root count> <real roots, ascending>.
Only polynomials whose real roots are at least 1e-3 apart and whose complex roots lie more than 1e-3 off the real
axis are written, so that counting roots is well defined.
"""
import random
import sys

import numpy


def main():
    rng = random.Random(20261217)
    lines = []
    per_degree = {d: 0 for d in range(2, 7)}
    while min(per_degree.values()) < 300:
        degree = rng.randint(2, 6)
        if per_degree[degree] >= 300:
            continue
        if rng.random() < 0.5:
            # From chosen real roots and a few random conjugate pairs, so that many cases have several real roots.
            real_count = degree - 2 * rng.randint(0, degree // 2)
            roots = [rng.uniform(-5, 5) for _ in range(real_count)]
            poly = numpy.poly(roots) if roots else numpy.array([1.0])
            for _ in range((degree - real_count) // 2):
                re, im = rng.uniform(-5, 5), rng.uniform(0.05, 3)
                poly = numpy.polymul(poly, [1.0, -2 * re, re * re + im * im])
            poly = poly * rng.uniform(0.5, 3) * rng.choice([-1, 1])
        else:
            poly = numpy.array([rng.uniform(-10, 10) for _ in range(degree + 1)])
            if abs(poly[0]) < 0.1:
                continue
        coefficients = [float(c) for c in poly]
        assert len(coefficients) == degree + 1
        found = numpy.roots(coefficients)
        real = sorted(float(r.real) for r in found if abs(r.imag) == 0.0)
        complex_ = [r for r in found if r.imag != 0.0]
        if any(abs(r.imag) <= 1e-3 for r in complex_):
            continue
        if any(b - a < 1e-3 for a, b in zip(real, real[1:])):
            continue
        per_degree[degree] += 1
        lines.append("%d %s %d %s" % (degree, " ".join("%.17g" % c for c in coefficients), len(real),
                                      " ".join("%.17g" % r for r in real)))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


main()
