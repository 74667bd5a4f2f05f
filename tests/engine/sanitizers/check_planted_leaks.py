#!/usr/bin/env python3
"""Runs the planted-leak program of an address-sanitized build under the options and leak suppressions of
scripts/sanitize.sh, then judges each run's reports with scripts/sanitizer_reports.py.

  check_planted_leaks.py <sanitizers_planted_leak> <source folder>
"""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROGRAM, ROOT = sys.argv.pop(1), Path(sys.argv.pop(1))
FINDINGS = ROOT / "tests" / "data" / "fuzz"


def saved_input(target):
    return str(next(path for path in sorted((FINDINGS / target).iterdir()) if path.name.startswith("leak-")))


def run_judged(mode, *arguments):
    """The judge's exit status, its report and the leak suppressions used, for one run of the program."""
    with tempfile.TemporaryDirectory() as folder:
        reports = Path(folder)
        script = 'source "$1/scripts/sanitizer-options.sh" && velkor_sanitizer_options address "$2" && shift 2 && exec "$@"'
        env = {k: v for k, v in os.environ.items() if k not in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")}
        ran = subprocess.run(["bash", "-c", script, "options", str(ROOT), str(reports), PROGRAM, mode, *arguments],
                             env=env, capture_output=True, text=True, errors="replace", timeout=240)
        if ran.returncode != 0:
            raise AssertionError(f"{mode}: exit status {ran.returncode}\n{ran.stderr}")
        files = [path.read_text(errors="replace") for path in sorted(reports.iterdir())]
        judged = subprocess.run([sys.executable, str(ROOT / "scripts" / "sanitizer_reports.py"), "address",
                                 str(reports), str(ROOT / "scripts" / "tsan-suppressions.txt")],
                                capture_output=True, text=True, timeout=60)
        return judged.returncode, judged.stderr, "\n".join(files)


class PlantedLeaks(unittest.TestCase):
    def test_a_lost_block_of_the_programs_is_reported(self):
        # The caller's frame must be in the report, so that it is seen as the program's own.
        for mode, allocator in [("sdl-surface", "libSDL2"), ("fluid-synth", "libfluidsynth")]:
            with self.subTest(mode=mode):
                status, report, _ = run_judged(mode)
                self.assertEqual(status, 1, report)
                self.assertIn("ERROR: LeakSanitizer", report)
                self.assertIn(allocator, report)
                self.assertIn("planted_leak.c", report)

    def test_a_librarys_own_loss_on_a_saved_input_passes(self):
        for mode, target, entry in [("soundfont-refused", "soundfont", "fluid_synth_sfload"),
                                    ("opus-refused", "opus", "opus_tags_parse"),
                                    ("vorbis-refused", "vorbis", "ov_open_callbacks")]:
            with self.subTest(mode=mode):
                status, report, files = run_judged(mode, saved_input(target))
                self.assertEqual(status, 0, report)
                # Something leaked and the entry let it pass: the input still shows the library's fault.
                self.assertRegex(files, rf"\n\s+\d+\s+\d+\s+{entry}\n")


if __name__ == "__main__":
    unittest.main()
