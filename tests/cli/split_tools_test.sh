#!/bin/bash
# tornel-cli drill --split-tools: one whole program per tool beside -o, the files printed, and
# nothing written where a name would replace the drill file itself.
# Usage: split_tools_test.sh CASE CLI DATA_DIR WORK_DIR
set -u
case_name=$1
cli=$2
data=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $case_name in
files_named_after_output)
    # Three tools, T2 drilling first and again last, with the answers given once for every program.
    board=$data/drill/cad_tools_out_of_order.drl
    mkdir -p out
    "$cli" drill "$board" --split-tools --speed 12000 --feed 300 -o out/board.nc >stdout 2>stderr ||
        fail "exit $?: $(cat stderr)"
    [ "$(cat stdout)" = "$(printf 'out/board_T2.nc\nout/board_T3.nc\nout/board_T1.nc')" ] ||
        fail "files printed: $(cat stdout)"
    [ ! -e out/board.nc ] || fail "-o itself was written"
    [ "$(ls out)" = "$(printf 'board_T1.nc\nboard_T2.nc\nboard_T3.nc')" ] || fail "files written: $(ls out)"
    for tool in 1 2 3; do
        file=out/board_T$tool.nc
        [ "$(head -n 2 "$file" | tr -d '\r')" = "$(printf '%%\nG90')" ] || fail "$file opens with: $(head -2 "$file")"
        [ "$(grep -c '^M6 T' "$file")" = 1 ] || fail "$file changes tools $(grep -c '^M6 T' "$file") times"
        grep -q "^M6 T$tool"$'\r'"\$" "$file" || fail "$file does not load T$tool"
        grep -q "^M3 S12000"$'\r'"\$" "$file" || fail "$file lacks the answered speed"
        [ "$(tail -n 2 "$file" | tr -d '\r')" = "$(printf 'M5\nM30')" ] || fail "$file ends: $(tail -n 2 "$file")"
    done
    # Together the holes of the whole program, each with its tool.
    "$cli" drill "$board" --speed 12000 --feed 300 -o whole.tap || fail "whole program"
    whole=$(grep '^G0 X' whole.tap | sort)
    split=$(cat out/board_T*.nc | grep '^G0 X' | sort)
    [ "$(echo "$whole" | wc -l)" = 12 ] || fail "the board's 12 holes: $whole"
    [ "$whole" = "$split" ] || fail "holes differ: whole [$whole] split [$split]"
    ;;
name_is_the_source)
    # -o board.drl would write board_T1.drl over the drill file: refused before anything is written.
    cp "$data/drill/worked_example.drl" board_T1.drl
    cp board_T1.drl original.drl
    "$cli" drill board_T1.drl --split-tools -o board.drl >stdout 2>stderr && fail "the run succeeded"
    grep -q "board_T1.drl is the source file itself" stderr || fail "stderr: $(cat stderr)"
    cmp -s board_T1.drl original.drl || fail "the drill file was changed"
    [ ! -e board_T2.drl ] || fail "another tool's file was written"
    ;;
failed_run_writes_nothing)
    # A coordinate that is no number fails the second tool's program: no file is written.
    printf 'M48\r\nT01C0.800\r\nT02C1.000\r\n%%\r\nT01\r\nX1000Y1000\r\nT02\r\nX12,5Y1000\r\nM30\r\n' >bad.drl
    "$cli" drill bad.drl --split-tools -o board.nc >stdout 2>stderr && fail "the run succeeded"
    grep -q "bad.drl:8: '12,5' is not a valid floating point value" stderr || fail "stderr: $(cat stderr)"
    ls board_T* >/dev/null 2>&1 && fail "files written: $(ls board_T*)"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
exit 0
