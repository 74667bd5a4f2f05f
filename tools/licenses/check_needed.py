#!/usr/bin/env python3
"""Every shared library that a built executable needs (its DT_NEEDED entries) must come from a Debian source
package that has a notice in index.json; the C and C++ run-time libraries are exempt."""
import json
import os
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
EXEMPT = {"libc6", "libstdc++6", "libgcc-s1"}


def executables(build):
    for path in sorted(build.rglob("*")):
        if "CMakeFiles" in path.parts or not path.is_file() or path.suffix in (".so", ".o", ".a"):
            continue
        if not path.stat().st_mode & 0o111:
            continue
        with path.open("rb") as f:
            header = f.read(18)
        # ELF, type ET_EXEC (2) or ET_DYN (3) with an interpreter; shared libraries are skipped above.
        if header[:4] == b"\x7fELF" and header[16] in (2, 3):
            yield path


def needed(path):
    """The DT_NEEDED entries with the file each one resolves to (None when the loader finds none)."""
    out = subprocess.run(["readelf", "-d", str(path)], check=True, capture_output=True, text=True).stdout
    names = [line.split("[", 1)[1].split("]", 1)[0] for line in out.splitlines() if "(NEEDED)" in line and "[" in line]
    resolved = {}
    ldd = subprocess.run(["ldd", str(path)], capture_output=True, text=True).stdout
    for line in ldd.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "=>" and parts[2].startswith("/"):
            resolved[parts[0]] = parts[2]
    for name in names:
        yield name, resolved.get(name)


_owners = {}


def packages_of(library):
    """The Debian packages that ship the file, tried under its own path, its real path and the /usr twin."""
    if library in _owners:
        return _owners[library]
    candidates = []
    for path in (library, os.path.realpath(library)):
        candidates += [path, path[4:] if path.startswith("/usr/") else "/usr" + path]
    owners = []
    for candidate in dict.fromkeys(candidates):
        out = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True).stdout
        owners = sorted({line.split(":", 1)[0].split(",")[0].strip() for line in out.splitlines() if ": " in line})
        if owners:
            break
    _owners[library] = owners
    return owners


def source_of(package):
    out = subprocess.run(["dpkg-query", "-W", "-f", "${source:Package}", package], capture_output=True, text=True)
    return out.stdout.strip() or package


def main():
    build = Path(sys.argv[1])
    sources = {item["source"] for item in json.loads((HERE / "index.json").read_text(encoding="utf-8")) if item["source"]}
    missing = {}
    checked = 0
    for exe in executables(build):
        if exe.name.startswith("lib"):
            continue
        checked += 1
        for soname, library in needed(exe):
            if library is None:
                missing.setdefault(f"{soname} (not found by the loader)", []).append(exe.name)
                continue
            owners = packages_of(library)
            if not owners:
                # A library of the build itself, next to the executable.
                continue
            for package in owners:
                if package in EXEMPT:
                    continue
                source = source_of(package)
                if source not in sources:
                    missing.setdefault(f"{soname} ({package}, source {source})", []).append(exe.name)
    for library, users in sorted(missing.items()):
        print(f"no notice for {library}, needed by {', '.join(sorted(set(users)))}", file=sys.stderr)
    print(f"{checked} executables checked, {len(missing)} libraries without a notice")
    return 1 if missing or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
