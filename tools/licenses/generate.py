#!/usr/bin/env python3
"""Builds the engine's built-in licence notices.

  generate.py fetch          read the Debian copyright files, write notices/ and index.json, then emit
  generate.py emit           write src/engine/core/engine/BuiltinLicenseTexts.cpp from notices/ and index.json
  generate.py emit --check   exit 1 when that file is not what emit would write

`fetch` reads /usr/share/doc/<package>/copyright of an installed package, or takes the same file out of the
package fetched with `apt-get download` (nothing is installed). Projects that no Debian package ships get the
standard text of their licence from standard/ and a copyright line naming their authors as a group.
The build compiles the emitted file, so it never depends on what is installed.
"""
import fnmatch
import json
import os
import re
import subprocess
import sys
import tempfile
import textwrap
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
NOTICES = HERE / "notices"
INDEX = HERE / "index.json"
STANDARD = HERE / "standard"
OUTPUT = ROOT / "src" / "engine" / "core" / "engine" / "BuiltinLicenseTexts.cpp"
CACHE = Path(os.environ.get("VELKOR_LICENSE_CACHE", Path(tempfile.gettempdir()) / "velkor-license-debs"))


def deb(title, package, source, licenses=None, exclude=(), only=None, whole=False):
    """A notice from the DEP-5 copyright file of a Debian binary package.

    licenses: the licence names (as the file writes them) that the notice carries; default: those of "Files: *".
    exclude: Files patterns whose stanzas are not the library's own (build tools, tests, bundled copies).
    only: Files patterns; when given, only those stanzas give copyright lines.
    whole: the file is a list of notices in no fixed form (as X.Org's are): its "Copyright" lines, and all of it
    after the line telling where the package came from as the text.
    """
    return dict(kind="debian", title=title, package=package, source=source, licenses=licenses,
                exclude=list(exclude), only=only, whole=whole)


def std(title, spdx, project=None):
    """A notice for a project that no Debian package ships: its licence's standard text."""
    return dict(kind="standard", title=title, spdx=spdx, project=project or title)


# The engine's fixed list, in page order, then the platform's own notices (what the Linux build links or embeds
# that the list lacks).
LISTED = [
    dict(kind="engine", title="Velkor Engine"),
    deb("Abseil", "libabsl20220623", "abseil"),
    deb("AngelCode Scripting Library", "libangelscript2.35.1", "angelscript"),
    deb("Anti-Grain Geometry", "libagg-dev", "agg"),
    deb("Box2D", "libbox2d2", "box2d"),
    deb("cereal", "libcereal-dev", "libcereal"),
    std("concaveman-cpp", "BSD-2-Clause"),
    std("CoreRT", "MIT"),
    deb("cpptoml", "libcpptoml-dev", "cpptoml"),
    deb("cpu_features", "libcpu-features-dev", "cpu-features"),
    std("DirectXTK", "MIT"),
    std("DirectXMath", "MIT"),
    std("DirectX Mesh Geometry Library", "MIT", "DirectXMesh"),
    deb("double-conversion", "libdouble-conversion3", "double-conversion"),
    std("Earcut", "ISC", "earcut.hpp"),
    std("Easing Equations", "BSD-3-Clause"),
    std("easyexif", "BSD-2-Clause"),
    deb("fast_float", "libfast-float-dev", "fast-float"),
    deb("fmt", "libfmt9", "fmtlib"),
    deb("FreeType", "libfreetype6", "freetype"),
    deb("GIFLIB", "libgif7", "giflib"),
    deb("GLEW", "libglew2.2", "glew", licenses=["BSD-3-clause"]),
    deb("GLEW", "libglew2.2", "glew", licenses=["Mesa"]),
    deb("GLEW", "libglew2.2", "glew", licenses=["Expat"]),
    deb("GLFW", "libglfw3", "glfw3"),
    deb("GSL", "libmsgsl-dev", "ms-gsl"),
    deb("HarfBuzz", "libharfbuzz0b", "harfbuzz"),
    std("kld-polynomial", "BSD-3-Clause"),
    std("levenshtein-sse", "MIT"),
    deb("libcurl", "libcurl4", "curl"),
    deb("libjpeg-turbo", "libjpeg62-turbo", "libjpeg-turbo", licenses=["BSD-BY-LC-NE"]),
    deb("libjpeg-turbo", "libjpeg62-turbo", "libjpeg-turbo", licenses=["BSD-3-clause", "Zlib"]),
    std("libmorton", "MIT"),
    deb("libogg", "libogg0", "libogg"),
    deb("libpng", "libpng16-16", "libpng1.6"),
    deb("libtiff", "libtiff6", "tiff"),
    deb("libvorbis", "libvorbis0a", "libvorbis"),
    deb("libwebp", "libwebp7", "libwebp"),
    std("lunasvg", "MIT"),
    deb("Material Design", "fonts-material-design-icons-iconfont", "fonts-material-design-icons-iconfont"),
    std("miniutf", "MIT"),
    std("JSON schema validator for JSON for Modern C++", "MIT"),
    std("msdfgen", "MIT"),
    deb("muparser", "libmuparser2v5", "muparser"),
    deb("nanoflann", "libnanoflann-dev", "nanoflann"),
    deb("nlohmann/json", "nlohmann-json3-dev", "nlohmann-json3"),
    deb("Noto Emoji", "fonts-noto-color-emoji", "fonts-noto-color-emoji"),
    deb("Oniguruma", "libonig5", "libonig"),
    deb("OpenCV", "libopencv-core406", "opencv"),
    deb("Opus", "libopus0", "opus"),
    deb("oscpack", "liboscpack1", "oscpack"),
    std("par_octasphere", "MIT", "par"),
    std("par_shapes", "MIT", "par"),
    std("pffft", "BSD-3-Clause"),
    std("plutovg", "MIT"),
    deb("QR Code generator library", "libqrcodegencpp1", "qr-code-generator"),
    std("Quirc", "ISC"),
    deb("Recast & Detour", "librecast-dev", "recastnavigation"),
    std("rectpack2D", "MIT"),
    deb("RtAudio", "librtaudio6", "rtaudio"),
    std("scope-guard", "Unlicense"),
    std("sdf-glyph-foundry", "BSD-2-Clause"),
    std("Serial Communication Library", "MIT"),
    std("SFMT", "BSD-3-Clause"),
    deb("simde", "libsimde-dev", "simde"),
    std("Skia", "BSD-3-Clause"),
    deb("SoundTouch", "libsoundtouch1", "soundtouch"),
    std("Star Nest", "MIT"),
    std("stduuid", "MIT"),
    std("The Parallel Hashmap", "Apache-2.0", "Parallel Hashmap"),
    std("The Parallel Hashmap", "Apache-2.0", "Abseil"),
    std("tinycolormap", "MIT"),
    deb("tinyobjloader", "libtinyobjloader2rc10", "tinyobjloader"),
    std("TinySoundFont", "MIT"),
    deb("TinyXML-2", "libtinyxml2-9", "tinyxml2"),
    std("Wicked Engine", "MIT"),
    std("WinToast", "MIT"),
    std("Xoshiro-cpp", "MIT"),
    deb("xxHash", "libxxhash0", "xxhash"),
    deb("zlib", "zlib1g", "zlib"),
    deb("Zstandard", "libzstd1", "libzstd"),
]

PLATFORM = [
    deb("SDL2", "libsdl2-2.0-0", "libsdl2"),
    deb("Boost", "libboost1.74-dev", "boost1.74", only=["*"]),
    deb("libglvnd", "libopengl0", "libglvnd"),
    deb("libX11", "libx11-6", "libx11", whole=True),
    deb("libXrandr", "libxrandr2", "libxrandr", whole=True),
    deb("libXtst", "libxtst6", "libxtst", whole=True),
    deb("Noto Sans CJK", "fonts-noto-cjk", "fonts-noto-cjk"),
    deb("M+ FONTS", "fonts-mplus", "fonts-mplus"),
    deb("Font Awesome", "fonts-font-awesome", "fonts-font-awesome", licenses=["OFL-1.1"], only=["fonts/*"]),
    deb("Material Design Icons", "fonts-materialdesignicons-webfont", "fonts-materialdesignicons-webfont"),
    deb("TimGM6mb", "timgm6mb-soundfont", "timgm6mb-soundfont", licenses=["GPL-2"], only=["TimGM6mb.sf2"]),
    deb("librsvg", "librsvg2-2", "librsvg"),
    deb("cairo", "libcairo2", "cairo", whole=True),
    deb("GLib", "libglib2.0-0", "glib2.0"),
    deb("GdkPixbuf", "libgdk-pixbuf-2.0-0", "gdk-pixbuf"),
    deb("libnotify", "libnotify4", "libnotify"),
    deb("FFmpeg", "libavcodec59", "ffmpeg", licenses=["LGPL-2.1+", "GPL-2+"]),
    deb("opusfile", "libopusfile0", "opusfile", licenses=["BSD-3-clause"]),
    deb("FluidSynth", "libfluidsynth3", "fluidsynth"),
    deb("eSpeak NG", "libespeak-ng1", "espeak-ng", whole=True),
    deb("KissFFT", "libkissfft-float131", "kissfft", exclude=["debian/*"]),
    deb("glslang", "glslang-dev", "glslang", exclude=["debian/*", "update_glslang_sources.py"]),
    deb("SPIRV-Tools", "spirv-tools", "spirv-tools", exclude=["debian/*"]),
    deb("SPIRV-Cross", "libspirv-cross-c-shared0", "spirv-cross", exclude=["debian/*"]),
]

LISTED_COUNT = 81

# The engine's own notice is the repository's LICENSE: its copyright lines, then the text after them.
ENGINE_LICENSE = ROOT / "LICENSE"


# ---- Debian copyright files -----------------------------------------------------------------------------

def copyright_file(package):
    installed = Path("/usr/share/doc") / package / "copyright"
    if installed.is_file():
        return installed.read_text(encoding="utf-8", errors="replace")
    CACHE.mkdir(parents=True, exist_ok=True)
    debs = sorted(CACHE.glob(f"{package}_*.deb"))
    if not debs:
        subprocess.run(["apt-get", "download", package], cwd=CACHE, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        debs = sorted(CACHE.glob(f"{package}_*.deb"))
    member = f"./usr/share/doc/{package}/copyright"
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(debs[-1])], check=True, capture_output=True).stdout
    return subprocess.run(["tar", "-xO", member], input=tar, check=True, capture_output=True).stdout.decode(
        "utf-8", errors="replace")


def debian_source(package):
    """The Debian source package of an installed or fetched binary package."""
    out = subprocess.run(["dpkg-query", "-W", "-f", "${source:Package}", package], capture_output=True, text=True)
    if out.returncode == 0 and out.stdout.strip():
        return out.stdout.strip()
    debs = sorted(CACHE.glob(f"{package}_*.deb"))
    source = subprocess.run(["dpkg-deb", "-f", str(debs[-1]), "Source"], check=True, capture_output=True,
                            text=True).stdout.strip()
    # "Source: name (version)" when the versions differ; no field when the names are the same.
    return source.split()[0] if source else package


def paragraphs(text):
    """DEP-5 paragraphs as lists of (field, [first line, continuation lines...])."""
    result = []
    for block in re.split(r"\n[ \t]*\n", text.replace("\r", "")):
        fields = []
        for line in block.split("\n"):
            if not line.strip() and not fields:
                continue
            if line[:1] in (" ", "\t") and fields:
                fields[-1][1].append(line)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields.append((name.strip().lower(), [value.strip()]))
        if fields:
            result.append(fields)
    return result


def field(paragraph, name):
    for key, lines in paragraph:
        if key == name:
            return lines
    return None


def unfold(lines):
    """Continuation lines: one leading space (or tab) removed, " ." read as an empty line."""
    out = []
    for line in lines:
        line = line[1:] if line[:1] in (" ", "\t") else line
        out.append("" if line.strip() == "." else line.rstrip())
    while out and not out[-1]:
        out.pop()
    while out and not out[0]:
        out.pop(0)
    return "\n".join(out)


def license_names(expression):
    return [n.strip() for n in re.split(r"\s+(?:or|and)\s+|,", expression, flags=re.IGNORECASE) if n.strip()]


def same_license(a, b):
    return a.strip().lower() == b.strip().lower()


def from_debian(entry):
    text = copyright_file(entry["package"])
    if entry["whole"]:
        return from_whole(entry, text)
    paras = paragraphs(text)
    if not paras or not any(k == "format" for k, _ in paras[0]):
        return from_freeform(entry, text)
    files_paras = [p for p in paras if field(p, "files")]
    standalone = {field(p, "license")[0].lower(): unfold(field(p, "license")[1:])
                  for p in paras if field(p, "license") and not field(p, "files") and len(field(p, "license")) > 1}

    def patterns(p):
        return " ".join(field(p, "files")).split()

    def own(p):
        pats = patterns(p)
        if all(x.startswith("debian/") for x in pats):
            return False
        if any(fnmatch.fnmatch(x, e) for x in pats for e in entry["exclude"]):
            return False
        if entry["only"] is not None:
            return any(x in entry["only"] for x in pats)
        return True

    wanted = entry["licenses"]
    if not wanted:
        star = next((p for p in files_paras if "*" in patterns(p)), None)
        if star is None:
            raise SystemExit(f"{entry['package']}: no 'Files: *' stanza; name the licences")
        wanted = license_names(field(star, "license")[0])

    copyrights = []
    texts = {}
    for p in files_paras:
        lic = field(p, "license")
        if not lic or not own(p):
            continue
        names = license_names(lic[0])
        if not any(same_license(n, w) for n in names for w in wanted):
            continue
        for line in field(p, "copyright") or []:
            line = line.strip()
            if line and line != "." and line not in copyrights:
                copyrights.append(line)
        if len(lic) > 1 and len(names) == 1:
            texts.setdefault(names[0].lower(), unfold(lic[1:]))

    bodies = []
    for name in wanted:
        body = texts.get(name.lower()) or standalone.get(name.lower())
        if body is None:
            raise SystemExit(f"{entry['package']}: no text for licence {name}")
        bodies.append(body if len(wanted) == 1 else f"{name}:\n\n{body}")
    if not copyrights:
        raise SystemExit(f"{entry['package']}: no copyright line for {wanted}")
    return "\n".join(copyrights), "\n\n".join(bodies), wanted


def from_freeform(entry, text):
    """An older copyright file: the indented blocks under the lines "Copyright:" and "License:"."""
    sections = {}
    current = None
    for line in text.replace("\r", "").split("\n"):
        if line and line[0] not in " \t":
            current = line.strip() if line.strip() in ("Copyright:", "License:") else None
            if current:
                sections.setdefault(current, [])
        elif current:
            sections[current].append(line)
    if "Copyright:" not in sections or "License:" not in sections:
        raise SystemExit(f"{entry['package']}: neither machine-readable nor with Copyright: and License: blocks")
    copyrights = [line.strip() for line in sections["Copyright:"] if line.strip()]
    body = textwrap.dedent("\n".join(line.rstrip() for line in sections["License:"])).strip("\n")
    return "\n".join(copyrights), body, ["as in the copyright file"]


def from_whole(entry, text):
    lines = [line.rstrip() for line in text.replace("\r", "").split("\n")]
    if lines and lines[0].startswith("This package was downloaded from"):
        lines = lines[2:] if len(lines) > 1 and lines[1].startswith("http") else lines[1:]
    copyrights = []
    for line in lines:
        if re.match(r"\s*Copyright\b", line) and line.strip() not in copyrights:
            copyrights.append(line.strip())
    if not copyrights:
        raise SystemExit(f"{entry['package']}: no copyright line")
    return "\n".join(copyrights), "\n".join(lines).strip("\n"), ["as in the copyright file"]


def from_standard(entry):
    body = (STANDARD / f"{entry['spdx']}.txt").read_text(encoding="utf-8").strip("\n")
    return f"Copyright (c) the {entry['project']} authors", body, [entry["spdx"]]


def from_engine(_entry):
    lines = ENGINE_LICENSE.read_text(encoding="utf-8").replace("\r", "").rstrip("\n").split("\n")
    marks = [i for i, line in enumerate(lines) if line.startswith("Copyright")]
    if not marks or marks != list(range(marks[0], marks[-1] + 1)):
        raise SystemExit(f"{ENGINE_LICENSE}: no block of Copyright lines")
    body = "\n".join(lines[marks[-1] + 1:]).strip("\n")
    if not body:
        raise SystemExit(f"{ENGINE_LICENSE}: no licence text after the Copyright lines")
    return "\n".join(lines[i] for i in marks), body, ["MIT"]


def engine_notice_problem():
    """None when the engine's notice in notices/ is what LICENSE gives, else what differs."""
    item = next((i for i in json.loads(INDEX.read_text(encoding="utf-8")) if i["order"] == 1), None)
    if item is None or item["title"] != LISTED[0]["title"]:
        return "index.json has no engine notice first"
    copyright_text, body, _ = from_engine(LISTED[0])
    stored = (NOTICES / item["file"]).read_text(encoding="utf-8")
    if stored != copyright_text + "\n\n" + body + "\n" or item["copyright_lines"] != copyright_text.count("\n") + 1:
        return f"{NOTICES / item['file']} is not the notice of {ENGINE_LICENSE}"
    return None


def slug(title):
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-")


def fetch():
    entries = LISTED + PLATFORM
    assert len(LISTED) == LISTED_COUNT, len(LISTED)
    NOTICES.mkdir(exist_ok=True)
    for old in NOTICES.glob("*.txt"):
        old.unlink()
    index = []
    problems = []
    for order, entry in enumerate(entries, start=1):
        make = {"debian": from_debian, "standard": from_standard, "engine": from_engine}[entry["kind"]]
        try:
            copyright_text, body, names = make(entry)
        except SystemExit as problem:
            problems.append(str(problem))
            continue
        name = f"{order:03d}-{slug(entry['title'])}.txt"
        if entry["kind"] == "debian":
            source = debian_source(entry["package"])
            if source != entry["source"]:
                problems.append(f"{entry['package']}: Debian source package is {source}, not {entry['source']}")
        (NOTICES / name).write_text(copyright_text + "\n\n" + body + "\n", encoding="utf-8")
        index.append(dict(order=order, title=entry["title"], file=name,
                          source=entry.get("source"), licenses=names,
                          copyright_lines=copyright_text.count("\n") + 1,
                          listed=order <= LISTED_COUNT))
    if problems:
        raise SystemExit("\n".join(problems))
    INDEX.write_text(json.dumps(index, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


# ---- the C++ file ---------------------------------------------------------------------------------------

def read_notices():
    notices = []
    for item in json.loads(INDEX.read_text(encoding="utf-8")):
        lines = (NOTICES / item["file"]).read_text(encoding="utf-8").rstrip("\n").split("\n")
        n = item["copyright_lines"]
        copyright_text = "\n".join(lines[:n])
        body = "\n".join(lines[n + 1:])
        notices.append((item, copyright_text, body))
    return notices


def literal(text):
    for delimiter in ("VLK", "VLK1", "VLK2", "VLK3"):
        if f"){delimiter}\"" not in text:
            return f"UR\"{delimiter}({text}){delimiter}\""
    raise SystemExit("no raw-string delimiter fits")


def emit_text():
    notices = read_notices()
    listed = sum(1 for item, _, _ in notices if item["listed"])
    # Every distinct text once (many notices share a licence text), referenced by the entries.
    texts = {}
    for item, copyright_text, body in notices:
        for value in (item["title"], copyright_text, body):
            texts.setdefault(value, f"T{len(texts)}")
    out = ["// Generated by tools/licenses/generate.py from tools/licenses/notices/. Do not edit; run",
           "// `python3 tools/licenses/generate.py emit` after changing the notices.",
           '#include "engine/core/engine/BuiltinLicenses.hpp"',
           "",
           "namespace vlk::detail",
           "{",
           "\tnamespace",
           "\t{"]
    for value, name in texts.items():
        out.append(f"\t\tconstexpr const char32* {name} = {literal(value)};")
    out += ["", "\t\tconstexpr BuiltinLicenseText Texts[] = {"]
    for item, copyright_text, body in notices:
        out.append(f"\t\t\t{{ {texts[item['title']]}, {texts[copyright_text]}, {texts[body]} }}, // {item['file']}")
    out += ["\t\t};",
            "\t}",
            "",
            "\tstd::span<const BuiltinLicenseText> BuiltinLicenseTexts() noexcept",
            "\t{",
            "\t\treturn Texts;",
            "\t}",
            "",
            "\tstd::size_t ListedLicenseCount() noexcept",
            "\t{",
            f"\t\treturn {listed};",
            "\t}",
            "}",
            ""]
    return "\n".join(out)


def emit(check):
    text = emit_text()
    if check:
        problem = engine_notice_problem()
        if problem:
            print(f"{problem}: run `python3 tools/licenses/generate.py fetch`", file=sys.stderr)
            return 1
        current = OUTPUT.read_text(encoding="utf-8") if OUTPUT.is_file() else ""
        if current != text:
            print(f"{OUTPUT} is not what tools/licenses/generate.py emit writes", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_text(text, encoding="utf-8")
    return 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "fetch":
        fetch()
        return emit(False)
    if len(argv) >= 2 and argv[1] == "emit":
        return emit("--check" in argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
