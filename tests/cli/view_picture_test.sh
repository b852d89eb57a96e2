#!/bin/bash
# The PNG picture of tornel-cli view read by ImageMagick, a reader independent of the program:
# its size, and the colours of pixels on the cut and off it, without and with a drag.
# Usage: view_picture_test.sh CLI PROGRAM WORK_DIR. Exits 77 (skipped) without ImageMagick.
set -u
cli=$1
program=$2
work=$3
if ! command -v convert >/dev/null || ! command -v identify >/dev/null; then
  echo "ImageMagick (convert, identify) is not installed: skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0

pixel() { convert "$1" -format "%[pixel:p{$2}]" info:; }

# expect PICTURE X,Y COLOUR
expect() {
  local got
  got=$(pixel "$1" "$2")
  if [ "$got" != "$3" ]; then
    echo "FAIL: $1 pixel ($2) is $got, expected $3"
    failed=1
  fi
}

# picture NAME ARGS...: runs the command, which must succeed and print the labels.
picture() {
  local name=$1
  shift
  if ! "$cli" view "$program" -o "$work/$name.png" "$@" >"$work/$name.labels"; then
    echo "FAIL: view $* exited with an error"
    exit 1
  fi
  grep -qx 'Lines:4' "$work/$name.labels" || { echo "FAIL: labels: $(cat "$work/$name.labels")"; failed=1; }
  local size
  size=$(identify -format '%w x %h, %m, depth %z' "$work/$name.png")
  if [ "$size" != "601 x 601, PNG, depth 8" ]; then
    echo "FAIL: $name.png is $size"
    failed=1
  fi
}

# The cut from (0, 0) to (300.5, 100) at scale 2: its middle lands at (300, 501).
picture click
expect "$work/click.png" 300,501 'srgb(255,255,0)'
expect "$work/click.png" 0,0 'srgb(0,0,0)'
expect "$work/click.png" 300,480 'srgb(0,0,0)'

# A drag of 20 right and 10 down moves the whole path with the mouse.
picture drag --pan 20,10
expect "$work/drag.png" 320,511 'srgb(255,255,0)'
expect "$work/drag.png" 300,501 'srgb(0,0,0)'

# A drag to the left and up: negative values.
picture back --pan -20,-10
expect "$work/back.png" 280,491 'srgb(255,255,0)'
expect "$work/back.png" 300,501 'srgb(0,0,0)'

[ $failed -eq 0 ] && echo "all pixels as expected"
exit $failed
