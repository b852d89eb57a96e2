#!/bin/bash
# Runs tornel-cli under what a golden test cannot set up: a memory limit, a stopping signal in the
# middle of a write, -o naming the source by another path, an endless input, a program per tool in
# files of their own, an output that is read-only, a link or another user's.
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
    make_drill_file 3000000 big.drl
    stopped_writing "$1" 'program.tap.tornel-*' "$cli" drill big.drl -o program.tap
    no_temporary_files
}

# Runs the rest of the arguments as another user where the test runs as root (root may write any
# file, as its shell may), in the current folder, which that user may then write to.
as_other_user() {
    if [ "$(id -u)" -ne 0 ]; then
        "$@"
        return
    fi
    setpriv --reuid=daemon --regid=daemon --clear-groups "$@"
}

# The program written through -o: exit 0, no message, no temporary file beside it. $1: the
# file expected to hold the program, the rest: -o and the arguments before it.
wrote_program() {
    local made=$1
    shift
    "$@" >stdout 2>stderr || fail "exit $?; stderr: $(cat stderr)"
    [ ! -s stderr ] || fail "stderr: $(cat stderr)"
    cmp -s "$made" "$data/drill/worked_example.tap" || fail "$made does not hold the program: $(head -c 200 "$made")"
    if compgen -G '**/*.tornel-*' >/dev/null || compgen -G '*.tornel-*' >/dev/null; then
        fail "temporary files left behind"
    fi
}

# A stopping signal while a command other than the plain program writes its file: $1 the signal,
# $2 the glob of the temporary file, the rest the command, which writes program.tap or files named
# after it. The old file stays and the temporary goes.
stopped_writing() {
    local signal=$1 temporary=$2
    shift 2
    printf 'old program' >program.tap
    # With job control a background run keeps SIGINT, which a plain script would have it ignore.
    set -m
    "$@" >/dev/null 2>stderr &
    local pid=$!
    local i
    for ((i = 0; i < 20000; i++)); do
        compgen -G "$temporary" >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.001
    done
    compgen -G "$temporary" >/dev/null || fail "the run never made its temporary file"
    kill "-$signal" "$pid"
    wait "$pid"
    local code=$?
    set +m
    [ "$code" -eq $((128 + $(kill -l "$signal"))) ] ||
        fail "exit $code: the run was not ended by SIG$signal (did it end first? make the input larger)"
    old_output_kept
    if compgen -G '*.tornel-*' >/dev/null; then fail "temporary files left behind: $(echo *.tornel-*)"; fi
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

# A file of $1 whose line of 10 MB and more is $2 followed by $3 repeated; the lines before and
# after it are the further arguments up to "--" and after it.
make_ten_megabyte_line() {
    /usr/bin/python3 - "$@" <<'PYTHON'
import sys
file, start, text, rest = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
split = rest.index("--")
huge = start + text * (10 * 1024 * 1024 // len(text) + 1)
with open(file, "w", newline="") as out:
    out.write("".join(line + "\r\n" for line in rest[:split] + [huge] + rest[split + 1:]))
PYTHON
}

# A failed run on a huge line: one short message that names the line, no output. $1: the command
# and its sources; $2 the message expected.
refused_with() {
    printf 'old drawing' >program.tap
    $1 -o program.tap >stdout 2>stderr
    local code=$?
    [ "$code" -eq 1 ] || fail "exit $code, expected 1; stderr: $(head -c 300 stderr)"
    [ "$(cat stderr)" = "$2" ] || fail "stderr: $(head -c 300 stderr)"
    [ "$(cat program.tap)" = "old drawing" ] || fail "the old output was changed"
    [ ! -s stdout ] || fail "a failed run wrote a drawing"
    no_temporary_files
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
ten_megabyte_line_of_holes)
    # The last X and Y of a line count, as in any drill line: one hole, the worked example's.
    make_ten_megabyte_line board.drl '' X012345Y067890 M48 T1C0.800 % T1 -- M30
    "$cli" pltdrl2dxf "$data/cli/sprint_drawing_example.plt" board.drl -o board.dxf 2>stderr ||
        fail "exit $?; stderr: $(cat stderr)"
    [ ! -s stderr ] || fail "stderr: $(cat stderr)"
    cmp board.dxf "$(dirname "$0")/expected/sprint_and_drill_drawing_example.dxf" || fail "not the expected drawing"
    /usr/bin/python3 "$(dirname "$0")/read_drawings.py" sprint_and_drill=board.dxf || fail "ezdxf does not read it"
    ;;
ten_megabyte_plot_on_one_line)
    # A plot with all its instructions on one line. The SprintLayout reader takes the last "A" and
    # "," of a line and puts the pen down at a "D" anywhere: one stroke from the origin to the last
    # point. The CorelDraw reader reads the numbers after the last "PU" or "PD": none there.
    make_ten_megabyte_line board.plt '' 'PU;PA100,200;PD;PA300,200;' 'IN;' -- 'PU;'
    "$cli" plt2dxf board.plt -o board.dxf 2>stderr || fail "exit $?; stderr: $(cat stderr)"
    /usr/bin/python3 "$(dirname "$0")/read_drawings.py" stroke_from_origin=board.dxf || fail "ezdxf reads another drawing"
    refused_with "$cli corel2dxf board.plt" "board.plt:2: ';PA300,200;' is not a valid floating point value"
    ;;
ten_megabyte_number)
    # The message quotes the start and the end of the number, not 10 MB of it.
    make_ten_megabyte_line board.drl X012345Y 1 M48 T1C0.800 % T1 -- M30
    refused_with "$cli pltdrl2dxf $data/cli/sprint_drawing_example.plt board.drl" \
        "board.drl:5: '$(printf '1%.0s' $(seq 299))...$(printf '1%.0s' $(seq 33))' is beyond the range of a floating point value"
    ;;
split_tools_files_named_after_output)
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
split_tools_name_is_the_source)
    # -o board.drl would write board_T1.drl over the drill file: refused before anything is written.
    cp "$data/drill/worked_example.drl" board_T1.drl
    cp board_T1.drl original.drl
    "$cli" drill board_T1.drl --split-tools -o board.drl >stdout 2>stderr && fail "the run succeeded"
    grep -q "board_T1.drl is the source file itself" stderr || fail "stderr: $(cat stderr)"
    cmp -s board_T1.drl original.drl || fail "the drill file was changed"
    [ ! -e board_T2.drl ] || fail "another tool's file was written"
    ;;
split_tools_failed_run_writes_nothing)
    # A coordinate that is no number fails the second tool's program: no file is written.
    printf 'M48\r\nT01C0.800\r\nT02C1.000\r\n%%\r\nT01\r\nX1000Y1000\r\nT02\r\nX12,5Y1000\r\nM30\r\n' >bad.drl
    "$cli" drill bad.drl --split-tools -o board.nc >stdout 2>stderr && fail "the run succeeded"
    grep -q "bad.drl:8: '12,5' is not a valid floating point value" stderr || fail "stderr: $(cat stderr)"
    ls board_T* >/dev/null 2>&1 && fail "files written: $(ls board_T*)"
    ;;
read_only_output_refused)
    # As the shell refuses "> program.tap": the file stays as it was, with nothing beside it.
    chmod 777 .
    printf 'old program' >program.tap
    chmod 444 program.tap
    as_other_user "$cli" drill "$data/drill/worked_example.drl" -o program.tap >stdout 2>stderr
    code=$?
    [ "$code" -eq 1 ] || fail "exit $code, expected 1; stderr: $(cat stderr)"
    [ "$(cat stderr)" = 'Cannot create file "program.tap". Permission denied' ] || fail "stderr: $(cat stderr)"
    old_output_kept
    no_temporary_files
    ;;
link_to_a_file_not_made_yet)
    # Written through the link, relative to the link's folder, as a shell redirection writes.
    mkdir links made
    ln -s ../made/program.tap links/program.tap
    wrote_program made/program.tap "$cli" drill "$data/drill/worked_example.drl" -o links/program.tap
    [ -L links/program.tap ] || fail "the link was replaced"
    ;;
hard_link_keeps_the_old_program)
    printf 'old program' >program.tap
    ln program.tap other_name.tap
    wrote_program program.tap "$cli" drill "$data/drill/worked_example.drl" -o program.tap
    [ "$(cat other_name.tap)" = "old program" ] || fail "the other name changed: $(head -c 200 other_name.tap)"
    ;;
sticky_folder_file_of_another_user)
    # Another user's file that anyone may write, in a folder like /tmp: written in place, its owner
    # and its other links kept.
    [ "$(id -u)" -eq 0 ] || { echo "skipped: making a file of another user needs root" >&2; exit 77; }
    mkdir -m 1777 sticky
    printf 'old program' >sticky/program.tap
    chown nobody sticky/program.tap
    chmod 666 sticky/program.tap
    cd sticky || exit 1
    wrote_program program.tap as_other_user "$cli" drill "$data/drill/worked_example.drl" -o program.tap
    [ "$(stat -c %U program.tap)" = nobody ] || fail "the file was replaced: owner $(stat -c %U program.tap)"
    ;;
view_stopped_by_SIGTERM)
    awk 'BEGIN { for (i = 0; i < 3000000; i++) printf "G1 X%d Y%d\r\n", i % 1000, i % 777 }' >big.tap
    stopped_writing TERM 'program.tap.tornel-*' "$cli" view big.tap -o program.tap
    ;;
split_tools_stopped_by_SIGINT)
    make_drill_file 3000000 big.drl
    stopped_writing INT 'program_T1.tap.tornel-*' "$cli" drill big.drl --split-tools -o program.tap
    [ ! -e program_T1.tap ] || fail "a half-written program_T1.tap was left"
    ;;
empty_output_name)
    # -o '' names no file: a usage error, also where it would have been standard output's name.
    for command in "drill $data/drill/worked_example.drl" "view $data/cli/view_cut.tap"; do
        $cli $command -o '' >stdout 2>stderr
        code=$?
        [ "$code" -eq 2 ] || fail "$command: exit $code, expected 2; stderr: $(cat stderr)"
        [ "$(head -n 1 stderr)" = "--output: is empty: name a file, or leave -o out for standard output" ] ||
            fail "$command: stderr: $(cat stderr)"
        [ ! -s stdout ] || fail "$command wrote to standard output"
    done
    ;;
*) fail "no case $case_name" ;;
esac
echo "ok: $case_name"
