#!/usr/bin/env bash
# The general HPGL reader against hp2xx as whole processes, side by side in one run: tornel-cli hpgl
# and "hp2xx -m nc" each turn the same plot of 500 000 PA points into a G-code file, in turn, and the
# ratio of their processor times is taken pair by pair (the reader's aim: under 0.10).
# Usage: bench/scripts/compare_hpgl_with_hp2xx.sh [build folder] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/timing_setup.sh"
/usr/bin/python3 "$here/make_plot_file.py" "$work/plot.plt" 500000
/usr/bin/python3 "$here/time_side_by_side.py" --runs "$runs" \
  "$build/src/cli/tornel-cli hpgl $work/plot.plt -o $work/hpgl.tap" \
  "hp2xx -q -m nc -f $work/hp2xx.nc $work/plot.plt"
