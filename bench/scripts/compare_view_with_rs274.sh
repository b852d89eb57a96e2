#!/usr/bin/env bash
# Side by side, in one run each: tornel-cli view (reading, labels and the PNG picture) against
# LinuxCNC's rs274 interpreting the same 500 000-line milling program, and their ratio.
# Usage: bench/scripts/compare_view_with_rs274.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A milling program: lift, travel to the start, plunge, then short cuts around a spiral.
/usr/bin/python3 - "$work/program.tap" 500000 <<'PY'
import math, sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "w", newline="") as out:
    out.write("G21 G90\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 Z-1 F300\r\n")
    for i in range(count - 6):
        angle = i * 0.01
        radius = 10 + i * 0.0002
        out.write("G1 X%.3f Y%.3f\r\n" % (100 + radius * math.cos(angle), 100 + radius * math.sin(angle)))
    out.write("G0 Z2\r\nM2\r\n")
PY
# rs274 needs a home for its settings and reads no key from a closed input.
hyperfine --runs 1 --export-json "$work/result.json" \
  -n tornel-cli "$build/src/cli/tornel-cli view $work/program.tap -o $work/picture.png" \
  -n rs274 "HOME=$work rs274 -g $work/program.tap $work/canon.txt </dev/null"
/usr/bin/python3 - "$work/result.json" <<'PY'
import json, sys
times = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print("tornel-cli view %.3f s, rs274 %.3f s, ratio %.4f (goal <= 0.02)"
      % (times["tornel-cli"], times["rs274"], times["tornel-cli"] / times["rs274"]))
PY
