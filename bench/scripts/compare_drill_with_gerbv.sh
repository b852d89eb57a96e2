#!/usr/bin/env bash
# Side by side, in one run: tornel-cli drill against gerbv reading and exporting the same
# 100 000-hole drill file. Usage: bench/scripts/compare_drill_with_gerbv.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_drill_file.py" "$work/board.drl" 100000
hyperfine --warmup 1 --runs 10 --export-markdown "$work/result.md" \
  -n tornel-cli "$build/src/cli/tornel-cli drill $work/board.drl -o $work/board.tap" \
  -n gerbv "gerbv -x rs274x -o $work/out.gbr $work/board.drl"
cat "$work/result.md"
