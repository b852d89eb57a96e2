#!/usr/bin/env bash
# prog.ini when the desktop program is stopped by a logout or a kill: SIGTERM and SIGHUP end it
# as closing the main window does, every key written in one replace and no temporary file left;
# a read-only prog.ini is refused with the reason, on standard error since no box can be
# answered then. Usage: settings_on_stop_test.sh TORNEL
set -uo pipefail
tornel=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/tornel_process.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A copy of the program in a folder of its own keeps its prog.ini beside it.
install_copy() {
    local folder=$1
    mkdir -p "$folder"
    cp "$tornel" "$folder/tornel"
}

# Runs the copy in $1 as user $2 (empty: as we are) and stops it with signal $3; its standard
# error goes to $1/stderr. Returns the program's exit status.
run_and_stop() {
    local folder=$1 user=$2 signal=$3
    local -a as_user=()
    if [ -n "$user" ]; then as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups); fi
    QT_QPA_PLATFORM=offscreen HOME="$folder" XDG_CONFIG_HOME="$folder/config" \
        "${as_user[@]}" "$folder/tornel" 2>"$folder/stderr" &
    stop_tornel_with $! "$signal"
}

# A hand-kept prog.ini: a foreign section of ten megabytes, a comment and a stored feed.
make_large_ini() {
    {
        printf '; kept by hand\r\n[MainForm]\r\nFeed=1234\r\n[Mine]\r\n'
        head -c 10000000 /dev/zero | tr '\0' 'x' | fold -w 99 | awk '{ printf "k=%s\r\n", $0 }'
    } >"$1"
}

for signal in TERM HUP; do
    folder="$scratch/$signal"
    install_copy "$folder"
    make_large_ini "$folder/prog.ini"
    foreign_before=$(sed -n '/^\[Mine\]/,$p' "$folder/prog.ini" | md5sum)
    run_and_stop "$folder" "" "$signal"
    status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal: tornel ended with status $status: $(cat "$folder/stderr")"
    ini=$(head -c 4096 "$folder/prog.ini")
    [[ $ini == *$'[MainForm]\r\nFeed=1234\r\nTop='* ]] || fail "SIG$signal: the stored feed and the window place: ${ini:0:200}"
    # The last keys, with a mark after the file's end: $( ) would drop its last line end.
    tail_keys=$(tail -c 600 "$folder/prog.ini"; echo .)
    for key in $'[BMPForm]\r\nTop=131\r\nLeft=342\r\n' $'[Machine]\r\nKind=mach3\r\n' $'[Outline]\r\nToolDiameter=\r\n.'; do
        [[ $tail_keys == *"$key"* ]] || fail "SIG$signal: prog.ini lacks ${key//$'\r\n'/ }"
    done
    foreign_after=$(sed -n '/^\[Mine\]/,/^\[BMPForm\]/p' "$folder/prog.ini" | sed '$d' | md5sum)
    [ "$foreign_before" = "$foreign_after" ] || fail "SIG$signal: the foreign section changed"
    leftovers=$(find "$folder" -name 'prog.ini.*')
    [ -z "$leftovers" ] || fail "SIG$signal: left behind: $leftovers"
done

# Read-only: refused with the reason. Root writes past permissions, so the program runs as nobody.
folder="$scratch/readonly"
install_copy "$folder"
printf '[MainForm]\r\nFeed=1234\r\n' >"$folder/prog.ini"
chmod 0444 "$folder/prog.ini"
user=""
if [ "$(id -u)" -eq 0 ]; then
    user=$(id -u nobody)
    chmod 0755 "$scratch"
    chown -R nobody "$folder"
fi
run_and_stop "$folder" "$user" TERM
status=$?
[ "$status" -eq 0 ] || fail "read-only: tornel ended with status $status"
expected="Unable to write to $folder/prog.ini: Permission denied."
grep -qxF "$expected" "$folder/stderr" || fail "read-only: expected '$expected' on stderr, got: $(cat "$folder/stderr")"
[ "$(cat "$folder/prog.ini")" = $'[MainForm]\r\nFeed=1234\r' ] || fail "read-only: prog.ini changed"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "prog.ini saved on SIGTERM and SIGHUP; a read-only one refused with its reason"
