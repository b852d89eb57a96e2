# Helpers for scripts that run the desktop program tornel as a process (sourced, bash).

# Waits until process $1 catches SIGTERM (bit 15 of SigCgt in /proc/PID/status): from then on a
# SIGTERM reaches the program's own handler instead of ending it at once. Fails after 60 s or
# when the process ends first.
wait_until_catching_sigterm() {
    local pid=$1 caught
    for _ in $(seq 600); do
        [ -r "/proc/$pid/status" ] || return 1
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status")
        if [ -n "$caught" ] && (( (16#$caught >> 14) & 1 )); then return 0; fi
        sleep 0.1
    done
    return 1
}

# Sends signal $2 to process $1 once it catches SIGTERM, and waits for it; prints nothing,
# returns the process's exit status (124 when it did not end within 60 s).
stop_tornel_with() {
    local pid=$1 signal=$2
    if ! wait_until_catching_sigterm "$pid"; then
        echo "tornel (pid $pid) never started catching SIGTERM" >&2
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 125
    fi
    kill "-$signal" "$pid"
    local state
    for _ in $(seq 600); do
        # An ended child stays a zombie (state Z) until it is waited for.
        state=$(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        if [ -z "$state" ] || [ "$state" = Z ]; then
            wait "$pid"
            return $?
        fi
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 124
}
