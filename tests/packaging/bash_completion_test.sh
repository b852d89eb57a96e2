#!/usr/bin/env bash
# tornel-cli's bash completion against the program's own --help: every subcommand is offered, a
# subcommand's options are, and an option's words (--machine mach3|grbl|linuxcnc) are.
# Usage: bash_completion_test.sh COMPLETION_SCRIPT TORNEL_CLI
set -uo pipefail
completion=$1
cli=$2
PATH="$(dirname "$cli"):$PATH"
source "$completion"
failures=0

# What the completion offers for the words of a command line, the last one being completed.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _tornel_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local what=$1 expected=$2 got=$3
    if [ "$expected" != "$got" ]; then
        echo "FAIL: $what: expected [${expected//$'\n'/ }], offered [${got//$'\n'/ }]"
        failures=$((failures + 1))
    fi
}

# The subcommands as --help lists them: the unindented single words after "Subcommands:".
subcommands=$(tornel-cli --help | sed -n '/^Subcommands:/,$p' | grep -E '^[a-z0-9-]+$' | sort)
[ "$(wc -l <<<"$subcommands")" -ge 10 ] || { echo "FAIL: too few subcommands read from --help"; exit 1; }
expect "every subcommand" "$(printf '%s\n' $subcommands --help | sort)" "$(offered tornel-cli '')"
expect "subcommands starting with pl" $'plt\nplt2dxf\npltdrl2dxf' "$(offered tornel-cli pl)"
expect "options of drill starting with --sp" $'--speed\n--spindle-per-hole\n--split-tools' \
    "$(offered tornel-cli drill board.drl --sp)"
expect "the words of --machine" $'grbl\nlinuxcnc\nmach3' "$(offered tornel-cli dxf --machine '')"
expect "the words of --drawing-units starting with i" "inch" "$(offered tornel-cli dxf a.dxf --drawing-units i)"
expect "a flag takes no word: file names follow" "$(cd "$(dirname "$completion")" && compgen -f -- tornel-cli | sort)" \
    "$(cd "$(dirname "$completion")" && offered tornel-cli drill --split-tools tornel-cli)"

# Every subcommand has options to offer, read from its own block of the help.
for subcommand in $subcommands; do
    got=$(offered tornel-cli "$subcommand" --)
    grep -qx -- '--help' <<<"$got" || expect "$subcommand offers --help" "--help" "$got"
    [ "$(wc -l <<<"$got")" -ge 2 ] || expect "$subcommand offers its options" "(its options)" "$got"
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "completion offers all $(wc -l <<<"$subcommands") subcommands, their options and option words"
