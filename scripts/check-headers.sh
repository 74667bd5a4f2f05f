#!/usr/bin/env bash
# Compiles every public header of src/engine/ alone (-fsyntax-only, the engine library's flags and include paths)
# and prints the ones that do not stand on their own. Run by hand after a configure:
#   scripts/check-headers.sh [build-dir] [jobs]      (defaults: build/, 3 jobs)
# A header is public unless its first line is `// velkor: internal` or it lies in a detail/ folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
jobs="${2:-3}"
[ -f "$build/compile_commands.json" ] || { echo "$build/compile_commands.json missing: configure first" >&2; exit 2; }

# The engine library's own compile line, less its output and source, is the line every header gets.
flags="$(python3 - "$build/compile_commands.json" "$root/src/engine/" <<'EOF'
import json, shlex, sys
entries = json.load(open(sys.argv[1]))
for e in entries:
    if e["file"].startswith(sys.argv[2]) and e["file"].endswith(".cpp") and "velkor.dir" in e.get("output", e.get("command", "")):
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        out, skip = [], False
        for a in args[1:]:
            if skip:
                skip = False
                continue
            # The output, the source and the library's precompiled header are not the header's.
            if a in ("-o", "-c", "-include"):
                skip = True
                continue
            if a.startswith("-include") or a == "-Winvalid-pch":
                continue
            out.append(a)
        print(shlex.quote(args[0]) + " " + " ".join(shlex.quote(a) for a in out))
        break
EOF
)"
[ -n "$flags" ] || { echo "no engine source in $build/compile_commands.json" >&2; exit 2; }

log="$(mktemp -d)"
trap 'rm -rf "$log"' EXIT
cd "$root"
find src/engine -name '*.hpp' -not -path '*/detail/*' | sort | while read -r h; do
  head -n1 "$h" | grep -q '^// velkor: internal' || echo "$h"
done > "$log/headers"

export flags log root
# Each header is compiled as the only line of a source file, as a user who includes it first would.
xargs -P "$jobs" -I{} sh -c '
  h="$1"; name="$(echo "$h" | tr / _)"
  if ! echo "#include \"$root/$h\"" | eval "$flags -fsyntax-only -x c++ -" > "$log/$name.err" 2>&1; then
    echo "$h" > "$log/$name.failed"
  fi' _ {} < "$log/headers"

total="$(wc -l < "$log/headers")"
failed=0
for f in "$log"/*.failed; do
  [ -e "$f" ] || continue
  failed=$((failed + 1))
  h="$(cat "$f")"
  echo "FAIL $h"
  grep -m3 'error' "${f%.failed}.err" | sed 's/^/    /'
done
echo "$((total - failed)) of $total public headers compile alone; $failed fail"
[ "$failed" -eq 0 ]
