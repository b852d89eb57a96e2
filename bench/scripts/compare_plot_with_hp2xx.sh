#!/usr/bin/env bash
# Side by side, in one run: tornel-cli plt and tornel-cli hpgl (the general HPGL reader) against
# hp2xx turning the same plot of 500 000 PA points into G-code. The runs that write the program to
# /dev/null, a device that tornel-cli writes straight into, differ from the others by what writing
# the file safely costs (temporary file, fsync, rename). Usage: bench/scripts/compare_plot_with_hp2xx.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_plot_file.py" "$work/plot.plt" 500000
hyperfine --warmup 1 --runs 5 --export-markdown "$work/result.md" \
  -n tornel-cli "$build/src/cli/tornel-cli plt $work/plot.plt -o $work/plot.tap" \
  -n "tornel-cli to /dev/null" "$build/src/cli/tornel-cli plt $work/plot.plt -o /dev/null" \
  -n "tornel-cli hpgl" "$build/src/cli/tornel-cli hpgl $work/plot.plt -o $work/hpgl.tap" \
  -n "tornel-cli hpgl to /dev/null" "$build/src/cli/tornel-cli hpgl $work/plot.plt -o /dev/null" \
  -n hp2xx "hp2xx -q -m nc -f $work/out.nc $work/plot.plt"
cat "$work/result.md"
