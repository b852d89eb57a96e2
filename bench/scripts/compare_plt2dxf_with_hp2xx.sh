#!/usr/bin/env bash
# Side by side, in one run: tornel-cli plt2dxf against hp2xx turning the same plot of 500 000 PA
# points into a DXF drawing, whole process. A third run writes the drawing to /dev/null, a device
# that tornel-cli writes straight into: the difference to the first is what writing the file
# safely costs (temporary file, fsync, rename).
# Usage: bench/scripts/compare_plt2dxf_with_hp2xx.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_plot_file.py" "$work/plot.plt" 500000
hyperfine --warmup 1 --runs 5 --export-markdown "$work/result.md" \
  -n tornel-cli "$build/src/cli/tornel-cli plt2dxf $work/plot.plt -o $work/plot.dxf" \
  -n "tornel-cli to /dev/null" "$build/src/cli/tornel-cli plt2dxf $work/plot.plt -o /dev/null" \
  -n hp2xx "hp2xx -q -m dxf -f $work/out.dxf $work/plot.plt"
cat "$work/result.md"
