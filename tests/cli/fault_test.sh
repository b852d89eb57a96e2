#!/bin/bash
# Runs tornel-cli under what a golden test cannot set up: a memory limit, a stopping signal in the
# middle of a write, -o naming the source by another path, an endless input.
# Usage: fault_test.sh CASE CLI DATA_DIR WORK_DIR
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

# A drill file of $1 holes as the board program writes it, in file $2.
make_drill_file() {
    awk -v holes="$1" 'BEGIN {
        printf "M48\r\nT1C0.800\r\n%%\r\nT1\r\n"
        for (i = 0; i < holes; i++) printf "X%06dY%06d\r\n", i % 100000, int(i / 100)
        printf "M30\r\n"
    }' >"$2"
}

no_temporary_files() {
    if compgen -G 'program.tap?*' >/dev/null; then fail "temporary files left behind: $(echo program.tap?*)"; fi
}

old_output_kept() {
    [ "$(cat program.tap)" = "old program" ] || fail "the old output was changed: $(head -c 200 program.tap)"
}

# Memory runs out: exit 1 with a message, never an abort (134), and nothing half-written. $1 is the
# limit in KiB, the rest are the output arguments.
out_of_memory() {
    local limit=$1
    shift
    # The limit leaves room for a small board, so what runs out is the memory for this large one.
    (ulimit -v "$limit" && exec "$cli" drill "$data/drill/worked_example.drl" -o small.tap) ||
        fail "the worked example does not run under a limit of $limit KiB"
    make_drill_file 2000000 big.drl
    printf 'old program' >program.tap
    (ulimit -v "$limit" && exec "$cli" drill big.drl "$@") >stdout 2>stderr
    local code=$?
    [ "$code" -eq 1 ] || fail "exit $code, expected 1; stderr: $(cat stderr)"
    [ "$(cat stderr)" = "big.drl: out of memory" ] || fail "stderr: $(cat stderr)"
    [ ! -s stdout ] || fail "a failed run wrote a program to standard output"
    old_output_kept
    no_temporary_files
}

# A signal in the middle of writing a large program: the old output stays, the temporary goes.
stopped_by() {
    local signal=$1
    make_drill_file 3000000 big.drl
    printf 'old program' >program.tap
    # With job control a background run keeps SIGINT, which a plain script would have it ignore.
    set -m
    "$cli" drill big.drl -o program.tap 2>stderr &
    local pid=$!
    local i
    for ((i = 0; i < 5000; i++)); do
        compgen -G 'program.tap.tornel-*' >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.002
    done
    compgen -G 'program.tap.tornel-*' >/dev/null || fail "the run never made its temporary file"
    kill "-$signal" "$pid"
    wait "$pid"
    local code=$?
    set +m
    [ "$code" -eq $((128 + $(kill -l "$signal"))) ] ||
        fail "exit $code: the run was not ended by SIG$signal (did it end first? make the input larger)"
    old_output_kept
    no_temporary_files
}

# -o naming the source file itself: refused, the source untouched. $1 is the source argument, $2
# the output argument.
output_is_source() {
    cp "$data/drill/worked_example.drl" board.drl
    ln -s board.drl link.drl
    ln board.drl second_name.drl
    mkdir folder
    "$cli" drill "$1" -o "$2" >stdout 2>stderr
    local code=$?
    [ "$code" -eq 2 ] || fail "exit $code, expected 2; stderr: $(cat stderr)"
    [ "$(cat stderr)" = "$1: -o $2 is the source file itself; choose another output file" ] ||
        fail "stderr: $(cat stderr)"
    cmp -s board.drl "$data/drill/worked_example.drl" || fail "the source file was changed"
    [ -L link.drl ] || fail "the link was replaced"
    [ ! -s stdout ] || fail "a refused run wrote a program"
    if compgen -G '*.drl?*' >/dev/null; then fail "temporary files left behind: $(echo *.drl?*)"; fi
}

# -o naming the plot or the drill file of a drawing: refused, both sources untouched. $1 is the
# source that -o names, $2 the output argument.
drawing_output_is_source() {
    cp "$data/cli/sprint_drawing_example.plt" board.plt
    cp "$data/cli/drawing_example.drl" board.drl
    ln -s board.plt link.plt
    "$cli" pltdrl2dxf board.plt board.drl -o "$2" >stdout 2>stderr
    local code=$?
    [ "$code" -eq 2 ] || fail "exit $code, expected 2; stderr: $(cat stderr)"
    [ "$(cat stderr)" = "$1: -o $2 is the source file itself; choose another output file" ] ||
        fail "stderr: $(cat stderr)"
    cmp -s board.plt "$data/cli/sprint_drawing_example.plt" || fail "the plot was changed"
    cmp -s board.drl "$data/cli/drawing_example.drl" || fail "the drill file was changed"
    [ -L link.plt ] || fail "the link was replaced"
    [ ! -s stdout ] || fail "a refused run wrote a drawing"
    if compgen -G '*.tornel-*' >/dev/null; then fail "temporary files left behind: $(echo *.tornel-*)"; fi
}

case "$case_name" in
out_of_memory_to_standard_output) out_of_memory 65536 ;;
out_of_memory_to_output_file) out_of_memory 24000 -o program.tap ;;
stopped_by_SIGTERM) stopped_by TERM ;;
stopped_by_SIGINT) stopped_by INT ;;
stopped_by_SIGHUP) stopped_by HUP ;;
output_is_source_same_path) output_is_source board.drl board.drl ;;
output_is_source_through_link) output_is_source board.drl link.drl ;;
source_through_link_is_output) output_is_source link.drl board.drl ;;
output_is_source_by_second_name) output_is_source board.drl second_name.drl ;;
output_is_source_by_other_path) output_is_source board.drl folder/../board.drl ;;
endless_text_input_stops_at_the_size_limit)
    # The limit guards the machine: a reader that did not stop would fail here as out of memory.
    (
        ulimit -v 6000000 || exit 99
        yes X012345Y012345 | "$cli" drill /dev/stdin >stdout 2>stderr
        exit "${PIPESTATUS[1]}"
    )
    code=$?
    [ "$code" -eq 1 ] || fail "exit $code, expected 1; stderr: $(cat stderr)"
    [ "$(cat stderr)" = "/dev/stdin: The file is too large to be a source file (4 GB or more)" ] ||
        fail "stderr: $(cat stderr)"
    [ ! -s stdout ] || fail "a failed run wrote a program"
    ;;
pltdrl2dxf_output_is_drill_file) drawing_output_is_source board.drl board.drl ;;
pltdrl2dxf_output_is_plot_through_link) drawing_output_is_source board.plt link.plt ;;
*) fail "no case $case_name" ;;
esac
echo "ok: $case_name"
