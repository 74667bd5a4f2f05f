#!/usr/bin/env python3
"""Sums the self cost (Ir) of a callgrind output file per ELF object.

    callgrind_objects.py FILE [--frames N] [--items N] [--own PATTERN ...] [--not-own-fn REGEX]

Prints one line per object (largest first), then the whole process and the share of the objects whose path
contains one of the --own patterns, per frame and per item (sprite or shape) when --frames and --items are given;
the last line is that share's total (OWN_TOTAL), which run.sh subtracts between runs.
Costs after a calls= line are inclusive costs of the call and are not counted as the caller's own. The functions
matching --not-own-fn (the benchmark's own scene loop, linked into the engine's program) count as no object's own.
"""
import argparse
import collections
import re
import sys


def object_costs(path, not_own_fn=None):
    names = {}
    fn_names = {}
    fn_excluded = False
    costs = collections.Counter()
    current = "?"
    skip_next = False
    positions = 1
    events = None
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("positions:"):
                positions = len(line.split()[1:])
                continue
            if line.startswith("events:"):
                events = line.split()[1:]
                continue
            match = re.match(r"^(ob|cob)=(?:\((\d+)\))?\s*(.*)$", line)
            if match:
                kind, ident, name = match.groups()
                if ident and name:
                    names[ident] = name
                resolved = name if name else names.get(ident, "?")
                if kind == "ob":
                    current = resolved
                continue
            match = re.match(r"^(fn|cfn)=(?:\((\d+)\))?\s*(.*)$", line)
            if match:
                kind, ident, name = match.groups()
                if ident and name:
                    fn_names[ident] = name
                if kind == "fn":
                    resolved = name if name else fn_names.get(ident, "?")
                    fn_excluded = bool(not_own_fn and re.search(not_own_fn, resolved))
                continue
            if line.startswith("calls="):
                skip_next = True
                continue
            if line and (line[0].isdigit() or line[0] in "+-*"):
                if skip_next:
                    skip_next = False
                    continue
                fields = line.split()
                if len(fields) > positions:
                    costs["(not own) " + current if fn_excluded else current] += int(fields[positions])
    if events and events[0] != "Ir":
        sys.exit(f"{path}: the first event is {events[0]}, not Ir")
    return costs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--frames", type=int, default=0)
    parser.add_argument("--items", type=int, default=0)
    parser.add_argument("--own", action="append", default=[])
    parser.add_argument("--not-own-fn", default=None)
    args = parser.parse_args()
    costs = object_costs(args.file, args.not_own_fn)
    total = sum(costs.values())
    own = sum(v for k, v in costs.items() if any(p in k for p in args.own) and not k.startswith("(not own) "))
    for name, value in costs.most_common(12):
        print(f"  {value:>15,d}  {name}")

    def per(value):
        text = f"{value:,d} Ir"
        if args.frames:
            text += f", {value / args.frames:,.0f} per frame"
            if args.items:
                text += f", {value / (args.frames * args.items):,.1f} per item"
        return text

    print(f"process: {per(total)}")
    print(f"renderer's own ({', '.join(args.own) or 'none'}): {per(own)}")
    print(f"OWN_PER_ITEM {own / max(1, args.frames * args.items):.1f}")
    print(f"OWN_TOTAL {own}")


if __name__ == "__main__":
    main()
