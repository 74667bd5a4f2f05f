#!/usr/bin/python3
"""Checks the script math bindings' results in a CSV file (name, inputs, results as hexadecimal bit patterns or
integers) against Python's math module: libm functions exactly, the easing formulas within 4 ulp."""
import math
import struct
import sys


def double(text):
    return struct.unpack('<d', struct.pack('<Q', int(text, 16)))[0]


def ordered(x):
    n = struct.unpack('<q', struct.pack('<d', x))[0]
    return n if n >= 0 else -(n & 0x7FFFFFFFFFFFFFFF)


def ulps(a, b):
    if math.isnan(a) or math.isnan(b):
        return 0 if (math.isnan(a) and math.isnan(b)) else 1 << 62
    return abs(ordered(a) - ordered(b))


def same(a, b):
    return ulps(a, b) == 0 and math.copysign(1, a) == math.copysign(1, b)


def bounce_out(y):
    k = 7.5625
    if y < 1 / 2.75:
        return k * y * y
    if y < 2 / 2.75:
        d = y - 1.5 / 2.75
        return d * k * d + 0.75
    if y < 2.5 / 2.75:
        d = y - 2.25 / 2.75
        return d * k * d + 0.9375
    d = y - 2.625 / 2.75
    return d * k * d + 0.984375


def elastic(x):
    if x == 0:
        return 0.0
    if x == 1:
        return 1.0
    s = math.asin(1) * 0.3 / (2 * math.pi)
    u = x - 1
    return -(2 ** (10 * u) * math.sin((u - s) * (2 * math.pi) / 0.3))


EASE_IN = {
    'Linear': lambda x: x,
    'Sine': lambda x: 1 - math.cos(x * (math.pi / 2)),
    'Quad': lambda x: x * x,
    'Cubic': lambda x: x * x * x,
    'Quart': lambda x: (x * x) * (x * x),
    'Quint': lambda x: (x * x) * (x * x) * x,
    'Expo': lambda x: 0.0 if x == 0 else 2 ** ((x - 1) * 10),
    'Circ': lambda x: 1 - math.sqrt(1 - x * x) if x * x <= 1 else math.nan,
    'Back': lambda x: (2.70158 * x - 1.70158) * (x * x),
    'Elastic': elastic,
    'Bounce': lambda x: 1 - bounce_out(1 - x),
}


def easing(name, x):
    for prefix, form in (('EaseInOut', 'inout'), ('EaseIn', 'in'), ('EaseOut', 'out')):
        if name.startswith(prefix):
            f = EASE_IN[name[len(prefix):]]
            if form == 'in':
                return f(x)
            if form == 'out':
                return 1 - f(1 - x)
            return f(x + x) * 0.5 if x < 0.5 else (1 - f(1 - (x + x - 1))) * 0.5 + 0.5
    raise KeyError(name)


def smoothstep(lo, hi, x):
    if lo >= x:
        return 0.0
    if x >= hi:
        return 1.0
    t = (x - lo) / (hi - lo)
    return (3 - 2 * t) * (t * t)


def wrapped(n):
    n &= (1 << 64) - 1
    return n - (1 << 64) if n >= 1 << 63 else n


def main(path):
    failures = []
    rows = 0
    with open(path) as file:
        for line in file:
            fields = line.strip().split(',')
            name, args = fields[0], fields[1:]
            rows += 1
            if name in ('GCD', 'LCM'):
                a, b, got = (int(v) for v in args)
                want = math.gcd(a, b) if name == 'GCD' else (0 if a == 0 or b == 0 else math.lcm(a, b))
                ok = wrapped(want) == got
            elif name in ('Frexp', 'Modf'):
                x, r0, r1 = (double(v) for v in args)
                if name == 'Frexp':
                    m, e = math.frexp(x)
                    ok = same(m, r0) and float(e) == r1
                else:
                    f, i = math.modf(x)
                    ok = same(f, r0) and same(i, r1)
            elif name in ('Fmod', 'Atan2'):
                x, y, got = (double(v) for v in args)
                ok = same(getattr(math, name.lower())(x, y), got)
            elif name == 'Log2':
                x, got = (double(v) for v in args)
                ok = same(math.log2(x), got)
            elif name == 'Smoothstep':
                lo, hi, x, got = (double(v) for v in args)
                ok = ulps(smoothstep(lo, hi, x), got) <= 4
            else:
                x, got = (double(v) for v in args)
                ok = ulps(easing(name, x), got) <= 4
            if not ok:
                failures.append(line.strip())
    for failure in failures[:20]:
        print('mismatch:', failure)
    print(f'{rows} rows, {len(failures)} mismatches')
    return 1 if failures or rows == 0 else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
