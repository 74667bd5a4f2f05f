#!/usr/bin/env python3
"""Every shared library that a built executable needs (its DT_NEEDED entries), and every one the engine opens on
first use instead (the sonames in src/engine/core/lazy/LazyLibraries.cpp), must come from a Debian source package
that has a notice in index.json; the C and C++ run-time libraries and the sanitizer run times are exempt."""
import json
import os
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
EXEMPT = {"libc6", "libstdc++6", "libgcc-s1"}
# The compiler's sanitizer run-time libraries (libasan8, libubsan1, ...) that a -DVELKOR_SANITIZE=ON build links:
# part of the compiler like the C++ run time, and in no shipped program.
SANITIZER_RUNTIME = re.compile(r"^lib(a|ub|l|t|hwa)san[0-9]+$")
# Benchmark programs are developer tools that ship nowhere and show no licence page.
BENCH = HERE.parent.parent / "bench"
BENCHMARKS = {p.stem for p in BENCH.glob("*.cpp")}
# A benchmark folder's programs are named after the folder (render2d_velkor, render2d_sfml).
BENCHMARK_FOLDERS = tuple(p.name + "_" for p in BENCH.iterdir() if p.is_dir())


def executables(build):
    for path in sorted(build.rglob("*")):
        if "CMakeFiles" in path.parts or not path.is_file() or path.suffix in (".so", ".o", ".a"):
            continue
        if path.name.startswith("lib") or path.name in BENCHMARKS or path.name.startswith(BENCHMARK_FOLDERS) or not path.stat().st_mode & 0o111:
            continue
        with path.open("rb") as f:
            header = f.read(18)
        # ELF of type ET_EXEC (2) or ET_DYN (3); shared libraries are skipped above by name.
        if len(header) == 18 and header[:4] == b"\x7fELF" and header[16] in (2, 3):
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
    return [(name, resolved.get(name)) for name in names]


LAZY = HERE.parent.parent / "src" / "engine" / "core" / "lazy" / "LazyLibraries.cpp"
SYSTEM_FOLDERS = ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib", "/usr/lib")


def lazy_libraries():
    """The sonames the engine opens on first use, each with the file the engine would open (None when none is)."""
    names = re.findall(r'LazyLibrary\s+\w+\{\s*"([^"]+)"', LAZY.read_text(encoding="utf-8"))
    found = {}
    for name in names:
        found[name] = next((f"{folder}/{name}" for folder in SYSTEM_FOLDERS if os.path.exists(f"{folder}/{name}")),
                           None)
    return found


def candidates(library):
    """The library's own path, its real path, and the /usr twins of both (dpkg knows one of them)."""
    result = []
    for path in (library, os.path.realpath(library)):
        result += [path, path[4:] if path.startswith("/usr/") else "/usr" + path]
    return list(dict.fromkeys(result))


def owners(libraries):
    """Library path to the Debian packages that ship it, in one dpkg query."""
    paths = sorted({c for library in libraries for c in candidates(library)})
    out = subprocess.run(["dpkg", "-S", *paths], capture_output=True, text=True).stdout if paths else ""
    by_path = {}
    for line in out.splitlines():
        if ": " in line:
            packages, path = line.split(": ", 1)
            by_path[path.strip()] = sorted({p.split(":", 1)[0].strip() for p in packages.split(",")})
    return {library: next((by_path[c] for c in candidates(library) if c in by_path), []) for library in libraries}


def sources(packages):
    if not packages:
        return {}
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${source:Package}\\n", *sorted(packages)],
                         capture_output=True, text=True).stdout
    return {line.split()[0]: line.split()[1] for line in out.splitlines() if len(line.split()) == 2}


def main():
    build = Path(sys.argv[1])
    noticed = {item["source"] for item in json.loads((HERE / "index.json").read_text(encoding="utf-8")) if item["source"]}
    uses = {exe.name: needed(exe) for exe in executables(build)}
    lazy = lazy_libraries()
    if not lazy:
        print(f"no library opened on first use found in {LAZY}", file=sys.stderr)
        return 1
    uses["(opened on first use)"] = list(lazy.items())
    libraries = {library for entries in uses.values() for _, library in entries if library}
    shipped = owners(libraries)
    source = sources({p for ps in shipped.values() for p in ps})
    missing = {}
    for exe, entries in uses.items():
        for soname, library in entries:
            if library is None:
                missing.setdefault(f"{soname} (not found by the loader)", set()).add(exe)
                continue
            # A library that no package ships is one of the build's own, next to the executable.
            for package in shipped[library]:
                if package in EXEMPT or SANITIZER_RUNTIME.match(package):
                    continue
                if source.get(package, package) not in noticed:
                    missing.setdefault(f"{soname} ({package}, source {source.get(package, package)})", set()).add(exe)
    for library, users in sorted(missing.items()):
        print(f"no notice for {library}, needed by {', '.join(sorted(users))}", file=sys.stderr)
    print(f"{len(uses)} executables checked, {len(missing)} libraries without a notice")
    return 1 if missing or not uses else 0


if __name__ == "__main__":
    sys.exit(main())
