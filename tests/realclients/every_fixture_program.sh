#!/bin/bash
# Every source file the tests and the examples hold, made into its programs by tornel-cli with
# the window's defaults: each program keeps the machine-safety rule and is read by LinuxCNC's
# rs274 without an error. Files the command refuses (exit 1) are the error tests' business. A
# router file's program holds the file's own tool and machine lines as they stand ("T01C0.8"),
# which are no G-code: it is judged by the safety rule only.
# Usage: every_fixture_program.sh CLI SAFETY_CHECK WORK_DIR SOURCE_DIR... Exits 77 without rs274.
set -u
cli=$1
check=$2
work=$3
shift 3
rs274=$(command -v rs274 || true)
if [ -z "$rs274" ]; then
  echo "LinuxCNC's rs274 is not installed: skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/home" || exit 1
# rs274's own table knows three tools; the drilling programs change to any.
for t in $(seq 1 254); do echo "T$t P$t D0.1 Z0"; done > "$work/tools.tbl"

failed=0
made=0

# program NAME COMMAND ARGS...: makes the program; when the command succeeds, judges it.
program() {
  local name=$1 out="$work/$1.ngc"
  shift
  "$cli" "$@" -o "$out" > /dev/null 2> "$work/$name.err"
  local status=$?
  if [ $status -eq 1 ]; then return; fi
  if [ $status -ne 0 ]; then
    echo "FAIL: $name: tornel-cli $* exited $status: $(cat "$work/$name.err")"
    failed=1
    return
  fi
  made=$((made + 1))
  "$check" "$out" || failed=1
  if [ "${rs274_reads:-yes}" = yes ] && ! HOME="$work/home" "$rs274" -t "$work/tools.tbl" -g "$out" > "$work/$name.rs274" 2>&1 < /dev/null ||
     grep -qi "error\|unknown" "$work/$name.rs274"; then
    echo "FAIL: $name: rs274 does not read it:"
    tail -n 5 "$work/$name.rs274"
    failed=1
  fi
}

for folder in "$@"; do
  while IFS= read -r -d '' file; do
    base=$(basename "$file")
    name=${base//[^A-Za-z0-9_]/_}
    case "$base" in
      *.drl) program "$name" drill "$file"
             program "${name}_no_move" drill "$file" --no-tool-change-move --spindle-per-hole
             program "${name}_short" drill "$file" --order short
             program "${name}_from_the_file" drill "$file" --format file ;;
      corel*.plt) program "$name" corel "$file"
                  program "${name}_hpgl" hpgl "$file" ;;
      *.plt) program "$name" plt "$file"
             program "${name}_g42" plt "$file" --g42
             program "${name}_offset" plt "$file" --g42 --tool-diameter 2
             program "${name}_hpgl" hpgl "$file" ;;
      *.hpgl) program "$name" hpgl "$file" ;;
      *.dxf) program "$name" dxf "$file" ;;
      *.rou) rs274_reads=no program "$name" rou "$file" ;;
      *.bmp | *.png | *.gif | *.jpg | *.tif | *.webp)
             for mode in lines spiral engrave; do program "${name}_$mode" picture "$file" --mode "$mode"; done
             program "${name}_compressed" picture "$file" --compress ;;
    esac
  done < <(find "$folder" -type f -print0 | sort -z)
done

echo "$made programs made and judged"
if [ $made -eq 0 ]; then
  echo "FAIL: no program was made"
  failed=1
fi
exit $failed
