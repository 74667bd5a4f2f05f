#!/usr/bin/env python3
"""Judges the report files of a scripts/sanitize.sh run and prints its summary; exits 1 when a report counts.

  sanitizer_reports.py address <reports folder> <tsan suppressions>
  sanitizer_reports.py thread <reports folder> <tsan suppressions>

address: every ASan or UBSan report counts; a leak report counts unless it holds only indirect leaks outside the
project's code (blocks that a suppressed third-party leak still points to), or LSan says it could not stop threads it
knows of (a child made by fork(): only the forking thread lives on in it, under a new id, so no thread's stack is
searched and everything looks lost). The leak suppressions that LSan used (print_suppressions=1) are summed up by
entry.
thread: a report counts when a frame of the project's code, or of a library that no entry of the report's own kind
names, is at the top of one of its accesses (races) or of any of its stacks (other kinds). The top of a stack is its
first frame outside the run-time libraries (the sanitizer's interceptors, the C and C++ libraries). An entry's kind
is ThreadSanitizer's: race (and race_top) for races, mutex for misuses of a mutex, deadlock for lock-order
inversions, signal for signal handlers, thread for thread leaks; called_from_lib:<library> passes a report of any
kind whose stack is an interceptor called by the library itself, as ThreadSanitizer ignores those calls;
race_runtime:<function> passes a race none of whose accesses has a frame outside the run time, when one of them
runs through that run-time function (the other's stack may be lost).
"""
import re
import sys
from collections import Counter
from pathlib import Path

OURS = re.compile(r"\b(src/engine|src/app|tests|examples|bench|fuzz)/")
RUNTIME = re.compile(r"\((?:\S*/)?(?:libtsan|libasan|libubsan|libc|libstdc\+\+|libgcc_s|libm|ld-linux-x86-64)\.so[^)]*\)\s*$")
FRAME = re.compile(r"^\s+#\d+ ")
ACCESS = re.compile(r"^  (?:Previous )?(?:[Aa]tomic )?(?:[Rr]ead|[Ww]rite) of size ")
INTERCEPTOR = re.compile(r"\((?:\S*/)?libtsan\.so[^)]*\)\s*$")

# ThreadSanitizer's report titles and the suppression kind of each (its own table, tsan_suppressions.cpp): a
# title not listed here matches no entry.
KINDS = {
    "data race": "race",
    "data race on vptr (ctor/dtor vs virtual call)": "race",
    "heap-use-after-free": "race",
    "heap-use-after-free (virtual call vs free)": "race",
    "race on external object": "race",
    "thread leak": "thread",
    "destroy of a locked mutex": "mutex",
    "double lock of a mutex": "mutex",
    "use of an invalid mutex (e.g. uninitialized or destroyed)": "mutex",
    "unlock of an unlocked mutex (or by a wrong thread)": "mutex",
    "read lock of a write locked mutex": "mutex",
    "read unlock of a write locked mutex": "mutex",
    "mutex held in the wrong context": "mutex",
    "signal-unsafe call inside of a signal": "signal",
    "signal handler spoils errno": "signal",
    "lock-order-inversion (potential deadlock)": "deadlock",
}
# race_top matches the top frame only, which is all that this judge ever matches.
ENTRY_KINDS = {"race": "race", "race_top": "race", "thread": "thread", "mutex": "mutex", "signal": "signal",
               "deadlock": "deadlock"}


def leak_suppressions(text, used):
    """Adds the "Suppressions used" table of a report file to `used` (entry -> count)."""
    for table in re.findall(r"Suppressions used:\n\s*count\s+bytes\s+template\n((?:\s+\d+\s+\d+\s+\S+\n)+)", text):
        for count, _, template in re.findall(r"\s+(\d+)\s+(\d+)\s+(\S+)\n", table):
            used[template] += int(count)


UNSTOPPED = re.compile(r"==\d+==Running thread \d+ was not suspended\. False leaks are possible\.")


def judge_address(reports):
    bad, tolerated, unstopped, used = [], 0, 0, Counter()
    for path in sorted(reports.iterdir()):
        text = path.read_text(errors="replace")
        leak_suppressions(text, used)
        if re.search(r"ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error", text):
            bad.append((path, text))
            continue
        if "ERROR: LeakSanitizer" not in text:
            # Only the table of the suppressions used: every leak of the process was a listed library's.
            if "Suppressions used:" not in text:
                bad.append((path, text))
            continue
        if UNSTOPPED.search(text):
            unstopped += 1
            continue
        blocks = re.split(r"\n(?=(?:Direct|Indirect) leak of )", text)[1:]
        if any(b.startswith("Direct") or OURS.search(b) for b in blocks):
            bad.append((path, text))
        else:
            tolerated += 1
    if used:
        listed = ", ".join(f"{name} {count}" for name, count in sorted(used.items()))
        print(f"sanitize.sh: third-party leaks suppressed (leaks by suppression entry, scripts/lsan-suppressions.txt or a program's own): {listed}")
    if tolerated:
        print(f"sanitize.sh: {tolerated} process(es) with third-party indirect leaks only (not counted)")
    if unstopped:
        print(f"sanitize.sh: {unstopped} leak report(s) of processes whose threads LeakSanitizer could not stop, "
              "children made by fork() (not counted)")
    return bad


def libraries(suppressions):
    """The entries of the suppression file: (kind, pattern)."""
    entries = []
    for line in Path(suppressions).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line and ":" in line:
            kind, pattern = line.split(":", 1)
            entries.append((kind.strip(), pattern.strip()))
    return entries


def stacks(block):
    """The stacks of one report: (header line, frame lines)."""
    result, header, frames = [], None, []
    for line in block.splitlines():
        if FRAME.match(line):
            frames.append(line)
            continue
        if header is not None and frames:
            result.append((header, frames))
        header, frames = line, []
    if header is not None and frames:
        result.append((header, frames))
    return result


def top(frames):
    for frame in frames:
        if not RUNTIME.search(frame):
            return frame
    return None


def entry_for(kind, frames, frame, entries):
    """The entry that lets a stack (frames, its top frame) of a report of this kind pass, or None."""
    if OURS.search(frame):
        return None
    for entry_kind, pattern in entries:
        if entry_kind == "called_from_lib":
            # The interceptor's direct caller is the library's code.
            if len(frames) > 1 and INTERCEPTOR.search(frames[0]) and frames[1] is frame and pattern in frame:
                return f"{entry_kind}:{pattern}"
        elif ENTRY_KINDS.get(entry_kind) == KINDS.get(kind, "") and pattern in frame:
            return f"{entry_kind}:{pattern}"
    return None


def runtime_entry(found, entries):
    """The race_runtime entry that lets a race of run-time frames only pass (the other access's stack may be lost),
    or None."""
    for entry_kind, pattern in entries:
        if entry_kind == "race_runtime" and any(pattern in line for _, frames in found for line in frames):
            return f"{entry_kind}:{pattern}"
    return None


def judge_thread(reports, suppressions):
    entries = libraries(suppressions)
    bad, used = [], Counter()
    for path in sorted(reports.iterdir()):
        text = path.read_text(errors="replace")
        counted = []
        for block in text.split("WARNING: ThreadSanitizer: ")[1:]:
            block = block.split("\n==================", 1)[0]
            kind = block.split(" (pid", 1)[0].split("\n", 1)[0].strip()
            found = stacks(block)
            if KINDS.get(kind) == "race":
                found = [(h, f) for h, f in found if ACCESS.match(h)]
            # A stack of run-time frames only (the C library's own exit, say) is nobody's to judge.
            tops = [(frames, top(frames)) for _, frames in found]
            matches = [entry_for(kind, frames, frame, entries) for frames, frame in tops if frame is not None]
            if not matches and KINDS.get(kind) == "race":
                # No access has a frame outside the run time: only a race_runtime entry naming a run-time function
                # on one of its stacks lets it pass.
                matches = [runtime_entry(found, entries)]
            names = set(matches)
            if None in names or not matches:
                counted.append(block)
            else:
                for name in sorted(names):
                    used[f"{kind}, {name}"] += 1
        if counted:
            bad.append((path, "\n".join("WARNING: ThreadSanitizer: " + b for b in counted)))
        elif "WARNING: ThreadSanitizer: " not in text and text.strip():
            bad.append((path, text))
    if used:
        listed = ", ".join(f"{name}: {count}" for name, count in sorted(used.items()))
        print(f"sanitize.sh: third-party reports let pass (scripts/tsan-suppressions.txt, reports by kind and entry): {listed}")
    return bad


def main():
    mode, reports, suppressions = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    bad = judge_thread(reports, suppressions) if mode == "thread" else judge_address(reports)
    for path, text in bad:
        print(f"==== {path.name}\n{text}", file=sys.stderr)
    if bad:
        print(f"sanitize.sh: {len(bad)} sanitizer report file(s) that count in {reports}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
