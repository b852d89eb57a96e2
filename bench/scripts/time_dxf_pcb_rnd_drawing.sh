#!/usr/bin/env bash
# tornel-cli dxf timed as a whole process (reading, the milling program and writing it) on two
# large drawings: a board drawing as pcb-rnd exports it (180 000 LINE, 4 000 CIRCLE and the HATCH
# that fills each, about 26 MB), aim under 0.5 s; and 10 000 cubic SPLINE entities as ezdxf writes
# them, fitted with arcs and lines, aim under 1 s.
# Usage: bench/scripts/time_dxf_pcb_rnd_drawing.sh [build folder] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/timing_setup.sh"
/usr/bin/python3 "$here/make_pcb_rnd_drawing.py" "$work/board.dxf" 180000
echo "board drawing: $(stat -c %s "$work/board.dxf") bytes"
/usr/bin/python3 "$here/time_side_by_side.py" --runs "$runs" --bound 0.5 \
  "$build/src/cli/tornel-cli dxf $work/board.dxf -o $work/board.tap"
/usr/bin/python3 "$here/make_spline_drawing.py" "$work/splines.dxf" 10000
echo "spline drawing: $(stat -c %s "$work/splines.dxf") bytes"
/usr/bin/python3 "$here/time_side_by_side.py" --runs "$runs" --bound 1.0 \
  "$build/src/cli/tornel-cli dxf $work/splines.dxf -o $work/splines.tap"
