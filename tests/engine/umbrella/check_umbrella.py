#!/usr/bin/env python3
"""Checks that the engine's umbrella header reaches every public engine header.

A header under src/engine/ is public unless a folder on its path is named `detail` or its first line is
exactly the internal marker below. The check follows the `#include "engine/..."` lines from engine/Velkor.hpp
and fails, naming each one, when a public header is not reached, when the umbrella header names an internal
header itself, or when an include names a header that does not exist.

    check_umbrella.py [--src <folder holding engine/>]
    check_umbrella.py --self-test
"""

import argparse
import os
import re
import sys
import tempfile

MARKER = "// velkor: internal"
UMBRELLA = "engine/Velkor.hpp"
INCLUDE = re.compile(r'^\s*#\s*include\s*"(engine/[^"]+)"')


def is_internal(src, header):
    if "detail" in header.split("/")[:-1]:
        return True
    with open(os.path.join(src, header), encoding="utf-8", errors="replace") as file:
        return file.readline().rstrip("\r\n") == MARKER


def includes_of(src, header):
    with open(os.path.join(src, header), encoding="utf-8", errors="replace") as file:
        return [match.group(1) for match in map(INCLUDE.match, file) if match]


def engine_headers(src):
    found = []
    for folder, _, files in os.walk(os.path.join(src, "engine")):
        for name in files:
            if name.endswith(".hpp"):
                found.append(os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/"))
    return sorted(found)


def problems(src):
    """Every fault found in the tree below `src`, one line each."""
    if not os.path.isfile(os.path.join(src, UMBRELLA)):
        return [f"{UMBRELLA} is missing"]
    found = []
    reached = set()
    pending = [UMBRELLA]
    while pending:
        header = pending.pop()
        if header in reached:
            continue
        reached.add(header)
        for included in includes_of(src, header):
            if not os.path.isfile(os.path.join(src, included)):
                found.append(f"{header} includes {included}, which does not exist")
            elif included not in reached:
                pending.append(included)
    for included in includes_of(src, UMBRELLA):
        if os.path.isfile(os.path.join(src, included)) and is_internal(src, included):
            found.append(f"{UMBRELLA} includes the internal header {included}")
    for header in engine_headers(src):
        if header != UMBRELLA and header not in reached and not is_internal(src, header):
            found.append(f"public header {header} is not reachable from {UMBRELLA}")
    return found


def self_test():
    """The check on small made-up trees: each case names the faults it must report."""
    cases = [
        ("all reached", {UMBRELLA: '#include "engine/a/A.hpp"\n', "engine/a/A.hpp": '#include "engine/a/B.hpp"\n',
                         "engine/a/B.hpp": ""}, []),
        ("one missed", {UMBRELLA: '#include "engine/a/A.hpp"\n', "engine/a/A.hpp": "", "engine/b/B.hpp": ""},
         ["public header engine/b/B.hpp is not reachable from engine/Velkor.hpp"]),
        ("detail and marked headers need no include",
         {UMBRELLA: "", "engine/a/detail/D.hpp": "", "engine/a/C.hpp": MARKER + "\n#pragma once\n"}, []),
        ("a marker below the first line does not count",
         {UMBRELLA: "", "engine/a/C.hpp": "#pragma once\n" + MARKER + "\n"},
         ["public header engine/a/C.hpp is not reachable from engine/Velkor.hpp"]),
        ("umbrella names an internal header",
         {UMBRELLA: '#include "engine/a/detail/D.hpp"\n', "engine/a/detail/D.hpp": ""},
         ["engine/Velkor.hpp includes the internal header engine/a/detail/D.hpp"]),
        ("dangling include", {UMBRELLA: '  #  include "engine/gone/G.hpp"\n'},
         ["engine/Velkor.hpp includes engine/gone/G.hpp, which does not exist"]),
        ("include cycle", {UMBRELLA: '#include "engine/a/A.hpp"\n', "engine/a/A.hpp": '#include "engine/a/A.hpp"\n'},
         []),
        ("no umbrella", {"engine/a/A.hpp": ""}, ["engine/Velkor.hpp is missing"]),
    ]
    failed = 0
    for name, files, expected in cases:
        with tempfile.TemporaryDirectory() as src:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as file:
                    file.write(text)
            got = problems(src)
        if sorted(got) != sorted(expected):
            failed += 1
            print(f"self-test '{name}': expected {expected}, got {got}")
    print(f"{len(cases) - failed} of {len(cases)} self-test cases pass")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "..", "..", "src"))
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    found = problems(arguments.src)
    for line in found:
        print(line)
    if found:
        print(f"Include each public header from src/{UMBRELLA}, or mark an internal one with the first line "
              f"'{MARKER}' (or move it into a detail/ folder).")
        return 1
    print(f"every public engine header is reachable from {UMBRELLA}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
