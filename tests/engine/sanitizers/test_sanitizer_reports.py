#!/usr/bin/env python3
"""Planted ThreadSanitizer reports of every kind, judged by scripts/sanitizer_reports.py against a suppression file
of every entry kind and against the project's own file.

  test_sanitizer_reports.py <source folder>
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[3])
JUDGE = ROOT / "scripts" / "sanitizer_reports.py"

PLANTED_ENTRIES = """\
race:libraceonly.so
race_top:libracetop.so
mutex:libmutexonly.so
deadlock:libdeadlockonly.so
signal:libsignalonly.so
thread:libthreadonly.so
called_from_lib:libcaller.so
race_runtime:_dl_deallocate_tls
"""

INTERCEPTOR = "    #0 {name} ../../../../src/libsanitizer/tsan/tsan_interceptors_posix.cpp:1 (libtsan.so.2+0x5ad75)"
LIBC = "    #{n} __libc_thing ../sysdeps/x.c:1 (libc.so.6+0x8a1bc)"


def frame(n, place):
    """A stack frame in a library (libX.so...) or in the project's code (a path below src/)."""
    if place.startswith("src/"):
        return f"    #{n} vlk::Engine::step() {place}:12 (test_window+0x1a2b3)"
    return f"    #{n} <null> (/lib/x86_64-linux-gnu/{place}+0x4c21)"


def stack(place, via_interceptor=False, depth=2):
    """Frames whose first one outside the run-time libraries is at place; below it, frames of ours."""
    lines = [INTERCEPTOR.format(name="pthread_mutex_lock"), LIBC.format(n=1)] if via_interceptor else []
    lines.append(frame(len(lines), place))
    lines += [frame(len(lines), "src/engine/core/Loop.cpp") for _ in range(depth - 1)]
    return "\n".join(lines)


def report(title, places, via_interceptor=False):
    """One report file's text: a report of this title whose stacks have these tops."""
    if title in ("data race", "heap-use-after-free", "data race on vptr (ctor/dtor vs virtual call)"):
        heads = ["  Write of size 8 at 0x7b0c00001234 by thread T1:", "  Previous read of size 8 at 0x7b0c00001234 by main thread:"]
    elif title.startswith("lock-order-inversion"):
        heads = ["  Mutex M2 (0x7b1000000040) acquired here while holding mutex M1 (0x7b1000000010) in thread T1:",
                 "  Mutex M1 (0x7b1000000010) acquired here while holding mutex M2 (0x7b1000000040) in main thread:"]
    elif title == "thread leak":
        heads = ["  Thread T3 (tid=4242, finished) created by main thread at:"]
    else:
        heads = [None, "  Mutex M1 (0x7b1000000010) created at:"]
    body = [f"WARNING: ThreadSanitizer: {title} (pid=4242)"]
    for head, place in zip(heads, places * len(heads) if len(places) == 1 else places):
        if head is not None:
            body.append(head)
        body.append(stack(place, via_interceptor))
        body.append("")
    if heads[0] is not None and heads[0].startswith("  Write"):
        # The thread's creation is no access: a race is judged by its accesses only.
        body += ["  Thread T1 (tid=4243, running) created by main thread at:", INTERCEPTOR.format(name="pthread_create"),
                 frame(1, "src/engine/core/Thread.cpp"), ""]
    return "==================\n" + "\n".join(body) + f"\nSUMMARY: ThreadSanitizer: {title}\n==================\n"


def judge(text, entries):
    """The judge's exit status and summary for one report file judged against a suppression file."""
    with tempfile.TemporaryDirectory() as folder:
        reports = Path(folder, "reports")
        reports.mkdir()
        (reports / "tsan.test_window.4242").write_text(text)
        if isinstance(entries, str):
            suppressions = Path(folder, "suppressions.txt")
            suppressions.write_text(entries)
        else:
            suppressions = entries
        run = subprocess.run([sys.executable, str(JUDGE), "thread", str(reports), str(suppressions)],
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout


# Every title ThreadSanitizer writes, with the library that the entry of its own kind names.
TITLES = [
    ("data race", "libraceonly.so"),
    ("data race on vptr (ctor/dtor vs virtual call)", "libraceonly.so"),
    ("heap-use-after-free", "libracetop.so"),
    ("lock-order-inversion (potential deadlock)", "libdeadlockonly.so"),
    ("unlock of an unlocked mutex (or by a wrong thread)", "libmutexonly.so"),
    ("double lock of a mutex", "libmutexonly.so"),
    ("destroy of a locked mutex", "libmutexonly.so"),
    ("use of an invalid mutex (e.g. uninitialized or destroyed)", "libmutexonly.so"),
    ("read unlock of a write locked mutex", "libmutexonly.so"),
    ("signal-unsafe call inside of a signal", "libsignalonly.so"),
    ("signal handler spoils errno", "libsignalonly.so"),
    ("thread leak", "libthreadonly.so"),
]
OTHER_LIBRARIES = ["libraceonly.so", "libmutexonly.so", "libdeadlockonly.so", "libsignalonly.so",
                   "libthreadonly.so"]


class EntryKinds(unittest.TestCase):
    def test_an_entry_passes_only_reports_of_its_own_kind(self):
        for title, library in TITLES:
            with self.subTest(title=title, library=library):
                status, summary = judge(report(title, [library]), PLANTED_ENTRIES)
                self.assertEqual(status, 0, summary)
                self.assertIn(f"{title}, ", summary)
                self.assertIn(library, summary)
            for other in OTHER_LIBRARIES:
                if other != library and not (library == "libracetop.so" and other == "libraceonly.so"):
                    with self.subTest(title=title, other=other):
                        self.assertEqual(judge(report(title, [other]), PLANTED_ENTRIES)[0], 1)

    def test_our_frame_or_an_unnamed_library_at_a_top_counts(self):
        cases = [
            ("data race", ["libraceonly.so", "src/engine/window/SDLWindow.cpp"]),
            ("data race", ["libraceonly.so", "libunlisted.so.1"]),
            ("lock-order-inversion (potential deadlock)", ["src/engine/audio/Mixer.cpp", "libdeadlockonly.so"]),
            ("unlock of an unlocked mutex (or by a wrong thread)", ["libmutexonly.so", "src/engine/core/Lock.cpp"]),
            ("thread leak", ["src/engine/core/Thread.cpp"]),
            ("some report this judge does not know", ["libraceonly.so"]),
        ]
        for title, places in cases:
            with self.subTest(title=title, places=places):
                self.assertEqual(judge(report(title, places), PLANTED_ENTRIES)[0], 1)

    def test_a_race_of_run_time_frames_only_passes_only_through_its_run_time_entry(self):
        free = INTERCEPTOR.format(name="free")
        tls = "    #{n} __GI__dl_deallocate_tls ../elf/dl-tls.c:682 (ld-linux-x86-64.so.2+0x11785)"
        other = "    #{n} __libc_other ../sysdeps/y.c:1 (libc.so.6+0x1234)"

        def race(first, second):
            body = ["WARNING: ThreadSanitizer: data race (pid=4242)", "  Write of size 8 at 0x7b08 by thread T42:"]
            body += first + ["", "  Previous write of size 8 at 0x7b08 by thread T2:"] + second + [""]
            body += ["  Thread T2 (tid=4243, finished) created by main thread at:",
                     INTERCEPTOR.format(name="pthread_create"), frame(1, "src/engine/core/Thread.cpp"), ""]
            return "==================\n" + "\n".join(body) + "\nSUMMARY: ThreadSanitizer: data race\n==================\n"

        lost = ["    [failed to restore the stack]"]
        cases = [
            ("the TLS free beside a lost stack", [free, tls.format(n=1)], lost, 0),
            ("the TLS free beside run-time frames", [free, tls.format(n=1)], [free, other.format(n=1)], 0),
            ("another run-time free beside a lost stack", [free, other.format(n=1)], lost, 1),
            ("the TLS free beside our frame", [free, tls.format(n=1)], [frame(0, "src/engine/core/Loop.cpp")], 1),
        ]
        for what, first, second, expected in cases:
            with self.subTest(what=what):
                status, summary = judge(race(first, second), PLANTED_ENTRIES)
                self.assertEqual(status, expected, summary)
                if expected == 0:
                    self.assertIn("race_runtime:_dl_deallocate_tls", summary)

    def test_called_from_lib_passes_the_librarys_own_interceptor_calls_of_any_kind(self):
        for title, _ in TITLES:
            with self.subTest(title=title):
                status, summary = judge(report(title, ["libcaller.so"], via_interceptor=True).replace(
                    LIBC.format(n=1) + "\n", ""), PLANTED_ENTRIES)
                self.assertEqual(status, 0, summary)
                self.assertIn("called_from_lib:libcaller.so", summary)
            with self.subTest(title=title, own_code=True):
                # The library's own code at the top, not a call of it into the run time.
                self.assertEqual(judge(report(title, ["libcaller.so"]), PLANTED_ENTRIES)[0], 1)


class ProjectEntries(unittest.TestCase):
    """The project's file: each library's entry is of the kind of its own reports, and no more."""

    def test_project_file(self):
        suppressions = ROOT / "scripts" / "tsan-suppressions.txt"
        cases = [
            ("unlock of an unlocked mutex (or by a wrong thread)", "libX11.so.6", 0),
            ("data race", "libX11.so.6", 1),
            ("data race", "libglib-2.0.so.0", 0),
            ("lock-order-inversion (potential deadlock)", "libglib-2.0.so.0", 1),
            ("data race", "libgallium-22.3.6.so", 0),
            ("data race", "libSDL2-2.0.so.0", 1),
            ("thread leak", "libSDL2-2.0.so.0", 1),
            # FFmpeg's frame threads under the video reader, oneTBB under OpenCV, librsvg and Pango under it.
            ("data race", "libavcodec.so.59", 0),
            ("data race", "libavutil.so.57", 0),
            ("lock-order-inversion (potential deadlock)", "libavcodec.so.59", 1),
            ("data race", "libtbb.so.12", 0),
            ("data race", "libpangoft2-1.0.so.0", 0),
            ("data race", "librsvg-2.so.2", 0),
        ]
        for title, library, status in cases:
            with self.subTest(title=title, library=library):
                self.assertEqual(judge(report(title, [library]), suppressions)[0], status)
        # A race of the reader's own code with a decoder's frame still counts.
        reader = "src/engine/image/detail/FFmpegVideoCapture.cpp"
        self.assertEqual(judge(report("data race", [reader, "libavutil.so.57"]), suppressions)[0], 1)


LEAK = """\
=================================================================
==4242==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 620 byte(s) in 1 object(s) allocated from:
    #0 0x7f2ed9eb83b7 in __interceptor_malloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:69
    #1 0x560b10f1b1f1 in vlk::String::String(char32_t const*) /work/src/engine/text/String.cpp:53
    #2 0x560b10d1a4e8 in Main() /work/tests/engine/script/children/ScriptLimitChild.cpp:271

SUMMARY: AddressSanitizer: 620 byte(s) leaked in 1 allocation(s).
"""

# What LeakSanitizer writes first in a child made by fork(): the parent's other threads are gone.
UNSTOPPED = "==4245==Running thread 4200 was not suspended. False leaks are possible.\n" \
            "==4245==Running thread 4201 was not suspended. False leaks are possible.\n"

ADDRESS_ERROR = """\
==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x55 bp 0x7f sp 0x7f
READ of size 4 at 0x602000000010 thread T0
    #0 0x560b10d1a4e8 in Main() /work/tests/engine/script/children/ScriptLimitChild.cpp:300
"""


def judge_address(text):
    with tempfile.TemporaryDirectory() as folder:
        reports = Path(folder, "reports")
        reports.mkdir()
        (reports / "asan.script_limit_child.4242").write_text(text)
        run = subprocess.run([sys.executable, str(JUDGE), "address", str(reports), str(ROOT / "scripts" / "tsan-suppressions.txt")],
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout


class AddressReports(unittest.TestCase):
    def test_a_leak_report_counts_unless_leak_sanitizer_could_not_stop_the_threads_it_knows(self):
        cases = [
            ("a leak of ours", LEAK, 1),
            ("the same in a child made by fork()", UNSTOPPED + LEAK, 0),
            ("a warning of another kind", "==4245==WARNING: Running thread 4200 could not be found.\n" + LEAK, 1),
            ("an address error beside it", UNSTOPPED + ADDRESS_ERROR + LEAK, 1),
        ]
        for name, text, status in cases:
            with self.subTest(name):
                code, summary = judge_address(text)
                self.assertEqual(code, status, summary)
                if status == 0:
                    self.assertIn("could not stop", summary)


if __name__ == "__main__":
    unittest.main()
