#!/usr/bin/env python3
"""Writes the licence page through the probe program and reads it back with an HTML parser: every notice's
title, copyright and text must come back exactly (markup escaped, line feeds as <br>), in index order."""
import argparse
import html.parser
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


class Divs(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.divs = []
        self.current = None

    def handle_starttag(self, tag, attrs):
        if tag == "div":
            self.current = [dict(attrs).get("class"), ""]
        elif tag == "br" and self.current is not None:
            self.current[1] += "\n"

    def handle_endtag(self, tag):
        if tag == "div" and self.current is not None:
            self.divs.append(tuple(self.current))
            self.current = None

    def handle_data(self, data):
        if self.current is not None:
            self.current[1] += data


def notices():
    result = []
    for item in json.loads((HERE / "index.json").read_text(encoding="utf-8")):
        lines = (HERE / "notices" / item["file"]).read_text(encoding="utf-8").rstrip("\n").split("\n")
        n = item["copyright_lines"]
        result.append((item["title"], "\n".join(lines[:n]), "\n".join(lines[n + 1:])))
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(work / "home"),
           "XDG_CACHE_HOME": str(work / "cache"), "VELKOR_NONINTERACTIVE": "1"}
    out = subprocess.run([args.probe], env=env, check=True, capture_output=True, text=True).stdout
    folder = next(line[len("folder="):] for line in out.splitlines() if line.startswith("folder="))
    raw = Path(folder, "Licenses.html").read_bytes()
    failures = []
    if not raw.startswith(b"\xef\xbb\xbf<!DOCTYPE html>\r\n"):
        failures.append("the page does not open with the byte order mark and the doctype")
    if not raw.endswith(b"<br>\r\n</body>\r\n</html>"):
        failures.append("the page does not end with the footer")
    page = Divs()
    page.feed(raw[3:].decode("utf-8"))
    divs = page.divs
    expected = notices()
    if len(divs) != 3 * len(expected):
        failures.append(f"{len(divs)} divs for {len(expected)} notices")
    for i, (title, copyright_text, text) in enumerate(expected):
        got = divs[3 * i: 3 * i + 3]
        want = [("c0", title), ("c1", copyright_text), ("c2", text)]
        for (cls, value), (want_cls, want_value) in zip(got, want):
            # Each div's content stands on its own line: one CR LF after the opening tag and one after the content.
            if cls != want_cls or not value.startswith("\r\n") or not value.endswith("\r\n") or value[2:-2] != want_value:
                failures.append(f"notice {i + 1} ({title}): {want_cls} differs")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(expected) - len(failures)} passed, {len(failures)} failed" if failures else f"{len(expected)} notices read back")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
