# bash completion for tornel-cli: its subcommands, each subcommand's options and the words an
# option takes (--machine mach3|grbl|linuxcnc), read from `tornel-cli --help` itself so that
# they never fall behind the program; file names elsewhere.

# The help text, read once per shell.
_tornel_cli_help_text() {
    if [[ -z ${_tornel_cli_help-} ]]; then
        _tornel_cli_help=$("$1" --help 2>/dev/null)
    fi
    printf '%s\n' "$_tornel_cli_help"
}

# Subcommands stand alone on an unindented line after "Subcommands:".
_tornel_cli_subcommands() {
    awk '/^Subcommands:/ { listed = 1; next } listed && /^[a-z][a-z0-9-]*$/ { print }'
}

# The option lines of one subcommand: "    -o,--output TEXT    description", up to the next
# unindented line. Printed as the option names and what follows them before the description:
# "-o,--output TEXT".
_tornel_cli_options_of() {
    awk -v subcommand="$1" '
        $0 == subcommand { inside = 1; next }
        inside && /^[^ ]/ { exit }
        inside && /^    -/ {
            line = substr($0, 5)
            cut = index(line, "  ")
            if (cut > 0) line = substr(line, 1, cut - 1)
            print line
        }'
}

_tornel_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local help subcommands subcommand="" word i
    help=$(_tornel_cli_help_text "${COMP_WORDS[0]}")
    subcommands=$(_tornel_cli_subcommands <<<"$help")
    for ((i = 1; i < COMP_CWORD; i++)); do
        for word in $subcommands; do
            if [[ ${COMP_WORDS[i]} == "$word" ]]; then
                subcommand=$word
                break 2
            fi
        done
    done
    COMPREPLY=()
    if [[ -z $subcommand ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$subcommands --help" -- "$cur")
        return
    fi

    local options names takes option
    options=$(_tornel_cli_options_of "$subcommand" <<<"$help")
    if [[ $prev == -* ]]; then
        while read -r names takes _; do
            IFS=, read -ra option <<<"$names"
            for word in "${option[@]}"; do
                [[ $word == "$prev" ]] || continue
                [[ -z $takes ]] && break 2
                takes=${takes%%=*}
                if [[ $takes == *'|'* ]]; then
                    mapfile -t COMPREPLY < <(compgen -W "${takes//|/ }" -- "$cur")
                else
                    compopt -o filenames 2>/dev/null
                    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                fi
                return
            done
        done <<<"$options"
    fi
    if [[ $cur == -* ]]; then
        local all=()
        while read -r names _; do
            IFS=, read -ra option <<<"$names"
            all+=("${option[@]}")
        done <<<"$options"
        mapfile -t COMPREPLY < <(compgen -W "${all[*]} --help" -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _tornel_cli tornel-cli
