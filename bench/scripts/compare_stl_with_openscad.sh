#!/usr/bin/env bash
# Side by side, in one run each: tornel-cli stl against OpenSCAD turning the same 200 x 200
# picture into STL (surface(file=...) exported with openscad -o), and their ratio: the ASCII
# surface from the BMP, and the closed solid in binary STL (OpenSCAD's surface() is a solid on a
# base, like stl --solid) from the PNG OpenSCAD reads and from the BMP of the same pixels, which
# tornel-cli reads without loading Qt.
# Usage: bench/scripts/compare_stl_with_openscad.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
if ! command -v openscad >/dev/null; then
  echo "openscad is not installed (Debian package openscad)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_picture.py" 200 "$work/picture"
echo "surface(file = \"$work/picture.png\", center = false);" > "$work/relief.scad"
hyperfine --runs 1 --export-json "$work/result.json" \
  -n tornel-cli "$build/src/cli/tornel-cli stl $work/picture.bmp -o $work/tornel.stl" \
  -n openscad "openscad --export-format asciistl -o $work/openscad.stl $work/relief.scad" \
  -n "tornel-cli binary" "$build/src/cli/tornel-cli stl $work/picture.png --solid --binary -o $work/tornel_binary.stl" \
  -n "tornel-cli binary bmp" "$build/src/cli/tornel-cli stl $work/picture.bmp --solid --binary -o $work/tornel_bmp.stl" \
  -n "openscad binary" "openscad --export-format binstl -o $work/openscad_binary.stl $work/relief.scad"
/usr/bin/python3 - "$work/result.json" <<'PY'
import json, sys
times = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
for form, ours, theirs in (("ASCII surface", "tornel-cli", "openscad"),
                           ("binary solid from the PNG", "tornel-cli binary", "openscad binary"),
                           ("binary solid from the BMP", "tornel-cli binary bmp", "openscad binary")):
    ours, theirs = times[ours], times[theirs]
    print("%s: tornel-cli stl %.3f s, openscad %.3f s, ratio %.4f (goal <= 0.05)"
          % (form, ours, theirs, ours / theirs))
PY
