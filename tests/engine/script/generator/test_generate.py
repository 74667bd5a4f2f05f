#!/usr/bin/python3
"""The sheet generator (src/engine/script/api/generate.py) on the small sheet beside this file: every generated line
made from a sheet line carries that line's #line, every other line its own place in the generated file, and a wrong
row's compile error names the sheet file and row (when VELKOR_CXX names a compiler)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("VELKOR_SOURCE_DIR", os.path.normpath(os.path.join(HERE, "..", "..", "..", "..")))
GENERATOR = os.path.join(SOURCE, "src", "engine", "script", "api", "generate.py")
FIXTURE = os.path.join(HERE, "sheet")

LINE_DIRECTIVE = re.compile(r'#line (\d+) "((?:[^"\\]|\\.)*)"')


def presumed_lines(path):
    """The lines of a generated file with the place the compiler gives each: (text, presumed file, presumed line)
    for every line that is not a #line directive, as the preprocessor numbers them."""
    result = []
    name, number = path, 1
    with open(path, encoding="utf-8") as f:
        for text in f.read().split("\n")[:-1]:
            m = LINE_DIRECTIVE.fullmatch(text)
            if m:
                name, number = m.group(2).replace("\\\\", "\\"), int(m.group(1))
                continue
            result.append((text, name, number))
            number += 1
    return result


class Generated:
    """The fixture sheet copied into a temporary folder (as api/, beside an empty bindings/) and generated from
    there into build/velkor_script_api/, with build/ as the compiler's folder."""

    def __init__(self, edit=None, compile_folder=True):
        self.root = tempfile.mkdtemp(prefix="velkor-sheet-")
        self.api = os.path.join(self.root, "api")
        shutil.copytree(FIXTURE, self.api)
        os.makedirs(os.path.join(self.root, "bindings"))
        if edit:
            edit(self)
        self.build = os.path.join(self.root, "build")
        self.out = os.path.join(self.build, "velkor_script_api")
        args = [sys.executable, GENERATOR, self.api, self.out] + ([self.build] if compile_folder else [])
        self.run = subprocess.run(args, capture_output=True, text=True)

    def sheet(self, family):
        return os.path.join(self.api, family + ".txt")

    def resolve(self, shown):
        """A path named by a #line, as the compiler running in build/ opens it."""
        return os.path.normpath(os.path.join(self.build, shown))

    def close(self):
        shutil.rmtree(self.root)


class LineDirectives(unittest.TestCase):
    def setUp(self):
        self.generated = Generated()
        self.assertEqual(self.generated.run.returncode, 0, self.generated.run.stderr)

    def tearDown(self):
        self.generated.close()

    def sheet_lines(self, family):
        with open(self.generated.sheet(family), encoding="utf-8") as f:
            return f.read().split("\n")

    def test_each_row_names_its_sheet_line_and_the_rest_their_own(self):
        g = self.generated
        sheet = self.sheet_lines("line")
        for name in ("line.inc", "line.cpp"):
            path = os.path.join(g.out, name)
            with open(path, encoding="utf-8") as f:
                own = [i + 1 for i, text in enumerate(f.read().split("\n")[:-1]) if not LINE_DIRECTIVE.fullmatch(text)]
            for (text, shown, number), actual in zip(presumed_lines(path), own):
                if g.resolve(shown) == path:
                    # The generator's own line: its place in the generated file.
                    self.assertEqual(number, actual, f"{name}: {text!r}")
                    continue
                self.assertEqual(g.resolve(shown), g.sheet("line"), f"{name}: {text!r}")
                source = sheet[number - 1].strip()
                self.assertTrue(source and not source.startswith("# "), f"{name}: {text!r} at {number}: {source!r}")
                declaration = re.split(r"\s(?:->|~>|=>)(?:\s|$)", source)[0].strip()
                if source.startswith("#include"):
                    self.assertEqual(text, source)
                elif source.startswith("@step"):
                    self.assertIn("Register" + source.split()[1].rstrip(":"), text)
                elif source.startswith("["):
                    self.assertIn('"' + source[1:].split("]")[0].split()[1] + '"', text)
                else:
                    self.assertIn(declaration if "(" in declaration or " " in declaration else f'"{declaration}"',
                                  text)

    def test_every_row_of_the_sheet_is_named_once(self):
        g = self.generated
        rows = presumed_lines(os.path.join(g.out, "line.inc"))
        named = [number for _text, shown, number in rows if g.resolve(shown) == g.sheet("line")]
        sheet = self.sheet_lines("line")
        expected = [i + 1 for i, text in enumerate(sheet)
                    if text.strip() and not text.startswith("#") and not text.startswith("@")
                    and not text.startswith("[")]
        for number in expected:
            self.assertEqual(named.count(number), 1, sheet[number - 1])

    def test_the_type_table_and_the_step_table_name_their_sheet_lines(self):
        g = self.generated
        types = self.sheet_lines("types")
        rows = presumed_lines(os.path.join(g.out, "TypeRows.inc"))
        line_row = [r for r in rows if 'VLK_VALUE("Line", Line, Floats)' in r[0]]
        self.assertEqual(len(line_row), 1)
        self.assertEqual(g.resolve(line_row[0][1]), g.sheet("types"))
        self.assertTrue(types[line_row[0][2] - 1].startswith("Line 0x2030A 32"))
        headers = presumed_lines(os.path.join(g.out, "TypeHeaders.inc"))
        for text, shown, number in headers[1:]:
            self.assertEqual(types[number - 1], text)
        steps = presumed_lines(os.path.join(g.out, "RegistrationSteps.inc"))
        open_mode = [r for r in steps if "&RegisterOpenMode" in r[0]]
        self.assertEqual(len(open_mode), 1)
        self.assertEqual(self.sheet_lines("line")[open_mode[0][2] - 1], "@step OpenMode: OpenMode")

    def test_paths_are_relative_to_the_compile_folder_or_absolute(self):
        with open(os.path.join(self.generated.out, "line.inc"), encoding="utf-8") as f:
            relative = f.read()
        self.assertIn('#line 8 "../api/line.txt"', relative)
        self.assertIn('"velkor_script_api/line.inc"', relative)
        absolute = Generated(compile_folder=False)
        try:
            with open(os.path.join(absolute.out, "line.inc"), encoding="utf-8") as f:
                text = f.read()
            self.assertIn(f'#line 8 "{absolute.sheet("line")}"', text)
        finally:
            absolute.close()


def replace_row(old, new):
    """An edit of the copied sheet: the row `old` of line.txt becomes `new`."""

    def edit(g):
        path = g.sheet("line")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        assert old + "\n" in text, old
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old + "\n", new + "\n"))

    return edit


class Marks(unittest.TestCase):
    """'->' names another C++ member, '~>' spells its whole C++ signature; each refuses the other's target."""

    def generate(self, new):
        g = Generated(edit=replace_row("size_t hash() const  ~> uint64 hash() const", new))
        self.addCleanup(g.close)
        return g

    def test_each_mark_binds_its_form(self):
        cases = [
            ("size_t hash() const  ~> uint64 hash() const", "asMETHODPR(Line, hash, () const, uint64)"),
            ("double len() const  -> length", "asMETHODPR(Line, length, () const, double)"),
            ("double len() const  -> fast length", "static_cast<double (Line::*)() const>(&Line::length)"),
            ("Line stretchedBy(double) const  ~> fast Line stretched(double) const",
             "static_cast<Line (Line::*)(double) const>(&Line::stretched)"),
        ]
        for row, expected in cases:
            with self.subTest(row):
                g = self.generate(row)
                self.assertEqual(g.run.returncode, 0, g.run.stderr)
                with open(os.path.join(g.out, "line.inc"), encoding="utf-8") as f:
                    self.assertIn(expected, f.read())

    def test_a_target_of_the_other_form_is_refused_at_its_line(self):
        cases = [
            ("size_t hash() const  -> uint64 hash() const", "a whole C++ signature takes '~>'"),
            ("size_t hash() const  -> fast uint64 hash() const", "a whole C++ signature takes '~>'"),
            ("double len() const  ~> length", "'~>' takes a whole C++ signature"),
            ("Vec2 middle  ~> Vec2 center() const", "'~>' takes a whole C++ signature"),
        ]
        for row, message in cases:
            with self.subTest(row):
                g = self.generate(row)
                self.assertNotEqual(g.run.returncode, 0)
                self.assertIn(message, g.run.stderr)
                self.assertIn("line.txt:16:", g.run.stderr)


def wrappers_file(name, includes):
    """An edit of the copied sheet's folders: bindings/<name> including each of `includes` (".inc" names)."""

    def edit(g):
        with open(os.path.join(g.root, "bindings", name), "w", encoding="utf-8") as f:
            f.write("// A hand wrapper file.\n" + "".join(f'#include "{i}"\n' for i in includes))

    return edit


class WrapperFiles(unittest.TestCase):
    """A family's rows go into the wrapper file that includes its .inc, whatever that file's name; a family that no
    file includes gets a generated .cpp."""

    def generated(self, *edits):
        g = Generated(edit=lambda g: [e(g) for e in edits])
        self.addCleanup(g.close)
        return g

    def test_the_including_file_takes_the_rows_of_its_family(self):
        g = self.generated(wrappers_file("ShapesWrappers.cpp", ["line.inc"]))
        self.assertEqual(g.run.returncode, 0, g.run.stderr)
        self.assertFalse(os.path.exists(os.path.join(g.out, "line.cpp")))
        with open(os.path.join(g.out, "sources.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "")
        with open(os.path.join(g.out, "line.inc"), encoding="utf-8") as f:
            self.assertIn("// Included by src/engine/script/bindings/ShapesWrappers.cpp,", f.read())

    def test_without_an_including_file_the_family_gets_a_source_of_its_own(self):
        g = self.generated(wrappers_file("LineWrappers.cpp", []))
        self.assertEqual(g.run.returncode, 0, g.run.stderr)
        with open(os.path.join(g.out, "sources.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "line.cpp\n")
        with open(os.path.join(g.out, "line.cpp"), encoding="utf-8") as f:
            self.assertTrue(f.read().endswith('#include "line.inc"\n'))

    def test_an_include_twice_or_of_nothing_generated_is_refused(self):
        cases = [
            ([wrappers_file("AWrappers.cpp", ["line.inc"]), wrappers_file("BWrappers.cpp", ["line.inc"])],
             "line.inc is included by both AWrappers.cpp and BWrappers.cpp"),
            ([wrappers_file("TypesWrappers.cpp", ["types.inc"])], "includes types.inc, but types.txt has no @step"),
        ]
        for edits, message in cases:
            with self.subTest(message):
                g = self.generated(*edits)
                self.assertNotEqual(g.run.returncode, 0)
                self.assertIn(message, g.run.stderr)


def syntax_check(g, *flags, include=None):
    """The compiler's syntax check of the generated line.cpp, run in build/ as the build runs it."""
    command = [os.environ["VELKOR_CXX"], "-std=c++20", "-fsyntax-only", "-DAS_USE_NAMESPACE",
               "-I" + os.path.join(SOURCE, "src"), "-I" + g.out] + list(flags)
    if include:
        command.append("-I" + include)
    if os.environ.get("VELKOR_ANGELSCRIPT_INCLUDE"):
        command.append("-I" + os.environ["VELKOR_ANGELSCRIPT_INCLUDE"])
    return subprocess.run(command + ["velkor_script_api/line.cpp"], cwd=g.build, capture_output=True, text=True)


MIXED_ACCESS = """#pragma once
#include "engine/geometry2d/Vector2D.hpp"
namespace vlk
{
	struct MixedAccess
	{
		Vec2 shown;

	private:
		double m_hidden = 0;
	};
}
"""


@unittest.skipUnless(os.environ.get("VELKOR_CXX"), "VELKOR_CXX names no compiler")
class PropertyOffsets(unittest.TestCase):
    """A property of a type that is not standard-layout (members of mixed access, as a handle member or a base
    make it too) compiles without the compiler's note that offsetof there is its own extension."""

    def test_a_property_of_a_type_with_mixed_access_compiles_quietly(self):
        def mixed_type(g):
            os.makedirs(os.path.join(g.root, "include"))
            with open(os.path.join(g.root, "include", "MixedAccess.hpp"), "w", encoding="utf-8") as f:
                f.write(MIXED_ACCESS)
            path = g.sheet("line")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace('#include "engine/geometry2d/Line.hpp"\n',
                                     '#include "engine/geometry2d/Line.hpp"\n#include "MixedAccess.hpp"\n')
                        + "\n@step MixedAccess: MixedAccess\n[type MixedAccess] MixedAccess\nVec2 shown\n")

        g = Generated(edit=mixed_type)
        self.addCleanup(g.close)
        self.assertEqual(g.run.returncode, 0, g.run.stderr)
        with open(os.path.join(g.out, "line.inc"), encoding="utf-8") as f:
            self.assertIn("offsetof(MixedAccess, shown)", f.read())
        result = syntax_check(g, "-Winvalid-offsetof", include=os.path.join(g.root, "include"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("offsetof", result.stderr)


@unittest.skipUnless(os.environ.get("VELKOR_CXX"), "VELKOR_CXX names no compiler")
class CompileError(unittest.TestCase):
    """A row that does not match the engine's header fails to compile, and the message names the sheet row."""

    def test_a_wrong_row_is_reported_at_its_sheet_line(self):
        def wrong_parameter(g):
            path = g.sheet("line")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace("Line stretched(double) const", "Line stretched(float) const"))

        g = Generated(edit=wrong_parameter)
        try:
            self.assertEqual(g.run.returncode, 0, g.run.stderr)
            with open(g.sheet("line"), encoding="utf-8") as f:
                wrong = [i + 1 for i, text in enumerate(f) if text.startswith("Line stretched(float)")]
            self.assertEqual(len(wrong), 1)
            result = syntax_check(g)
            self.assertNotEqual(result.returncode, 0)
            errors = [l for l in result.stderr.splitlines() if ": error: " in l]
            self.assertEqual(len(errors), 1, result.stderr)
            self.assertTrue(errors[0].startswith(f"../api/line.txt:{wrong[0]}:"), result.stderr)
            self.assertIn("stretched", errors[0])
        finally:
            g.close()


if __name__ == "__main__":
    unittest.main()
