#!/bin/bash
# Every picture kind read by tornel-cli as the window reads it: each kind of the same picture
# gives the same program, relief and point list as a BMP of the pixels it holds (BMP goes
# through the program's own reader, the others through Qt's image readers). Runs with no display.
# Usage: picture_kinds_test.sh CLI PICTURE_DIR WORK_DIR
set -u
cli=$1
pictures=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failed=0

# same KIND_FILE BMP_FILE: every picture command gives the same bytes for both.
same() {
  local kind=$1 bmp=$2
  for command in "picture" "picture --mode spiral" "stl" "stl --solid --binary" "points"; do
    local name=${command// /_}
    if ! "$cli" $command "$pictures/$kind" -o "$work/$kind.$name" 2> "$work/$kind.$name.err"; then
      echo "FAIL: tornel-cli $command $kind: $(cat "$work/$kind.$name.err")"
      failed=1
      continue
    fi
    "$cli" $command "$pictures/$bmp" -o "$work/$bmp.$name" || { failed=1; continue; }
    if ! cmp -s "$work/$kind.$name" "$work/$bmp.$name"; then
      echo "FAIL: tornel-cli $command: $kind differs from $bmp"
      failed=1
    fi
  done
}

same kinds.png kinds.bmp
same kinds_palette.gif kinds.bmp
same kinds_alpha.png kinds.bmp
same kinds_16bit.png kinds_grey.bmp
same kinds.jpg kinds_jpg.bmp

# Binary STL piped out of standard output holds the bytes -o writes.
"$cli" stl "$pictures/kinds.png" --solid --binary | cmp -s - "$work/kinds.png.stl_--solid_--binary" ||
  { echo "FAIL: binary STL on standard output differs from -o"; failed=1; }

# TIFF and WebP come with Qt's extra image plug-ins (Debian qt6-image-formats-plugins).
if [ -e "$work/kinds.png.picture" ] && command -v convert > /dev/null; then
  for kind in tif webp; do
    convert "$pictures/kinds.png" -define webp:lossless=true "$work/kinds.$kind"
    if "$cli" points "$work/kinds.$kind" -o "$work/kinds.$kind.points" 2> "$work/kinds.$kind.err"; then
      cmp -s "$work/kinds.$kind.points" "$work/kinds.png.points" || { echo "FAIL: $kind differs"; failed=1; }
    else
      echo "note: $kind not read ($(cat "$work/kinds.$kind.err")): its Qt image plug-in is not installed"
    fi
  done
fi
[ $failed -eq 0 ] && echo "every picture kind gives the BMP's bytes"
exit $failed
