#!/usr/bin/env bash
# Side by side, in one run each: tornel-cli picture (Lines) against LinuxCNC's image-to-gcode on
# the same 300 x 300 picture with a pixel step of 1, and their ratio. image-to-gcode runs headless:
# it is imported and its option dialog replaced by its own defaults in millimetres.
# Usage: bench/scripts/compare_picture_with_image_to_gcode.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_picture.py" 300 "$work/picture"
cat > "$work/headless.py" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("image_to_gcode", "/usr/bin/image-to-gcode")
spec = importlib.util.spec_from_loader("image_to_gcode", loader)
module = importlib.util.module_from_spec(spec)
loader.exec_module(module)
options = dict(invert=False, normalize=False, expand=0, pixel_size=0.1, depth=3.5, pixelstep=1,
               tool_diameter=1.0, safety_height=5, tool_type=0, tolerance=0.001, feed_rate=800,
               plunge_feed_rate=800, units=1, pattern=0, converter=0, bounded=0, contact_angle=45,
               spindle_speed=18000, roughing_offset=0, roughing_depth=0)
module.ui = lambda im, nim, name: options
sys.argv = ["image-to-gcode", sys.argv[1]]
module.main()
PY
hyperfine --runs 1 --export-json "$work/result.json" \
  -n tornel-cli "$build/src/cli/tornel-cli picture $work/picture.bmp --step-x 0.1 --step-y 0.1 -o $work/tornel.tap" \
  -n image-to-gcode "/usr/bin/python3 $work/headless.py $work/picture.png > $work/i2g.ngc"
/usr/bin/python3 - "$work/result.json" <<'PY'
import json, sys
times = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print("tornel-cli picture %.3f s, image-to-gcode %.3f s, ratio %.4f (goal <= 0.01)"
      % (times["tornel-cli"], times["image-to-gcode"], times["tornel-cli"] / times["image-to-gcode"]))
PY
