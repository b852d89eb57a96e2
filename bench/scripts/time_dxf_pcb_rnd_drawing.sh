#!/usr/bin/env bash
# tornel-cli dxf on a large board drawing as pcb-rnd exports it (150 000 LINE, 4 000 CIRCLE and the
# HATCH that fills each), timed as a whole process: reading, the milling program and writing it.
# The aim is under 0.5 s. Usage: bench/scripts/time_dxf_pcb_rnd_drawing.sh [build folder] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/timing_setup.sh"
/usr/bin/python3 "$here/make_pcb_rnd_drawing.py" "$work/board.dxf"
echo "drawing: $(stat -c %s "$work/board.dxf") bytes"
/usr/bin/python3 "$here/time_side_by_side.py" --runs "$runs" --bound 0.5 \
  "$build/src/cli/tornel-cli dxf $work/board.dxf -o $work/board.tap"
