#!/bin/sh
# Window start-up on fresh X servers.
#   window-start.sh alone PROGRAM STARTS BUSY [DISPLAY_NUMBER]
#       Starts PROGRAM (the game, from the working directory) STARTS times in a row as the only
#       client of a fresh Xvfb (on display :DISPLAY_NUMBER if given, else on a free one), which
#       resets whenever its last client leaves, with BUSY busy loops running beside it; each start
#       is ended by SIGTERM once it has started (its stop handler in place) and must exit with
#       status 0. A start still running 30 s after its SIGTERM has lost it: what its threads block,
#       catch and have pending is printed, with the end of its log, before it is killed. Prints the
#       counts and fails if any start aborted, lost its stop signal or failed otherwise.
#   window-start.sh placement PROGRAM SCREEN EXPECTED_X EXPECTED_Y
#       Starts PROGRAM (the display scenes tool) on a fresh Xvfb of SCREEN (WIDTHxHEIGHT) and fails
#       unless its window titled "Gravlen" is at (EXPECTED_X, EXPECTED_Y) once it shows a frame.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/catches-stop.sh"
work=$(mktemp -d)
busy=""
cleanup() {
    for pid in $busy; do
        kill "$pid" 2>/dev/null
    done
    sh "$here/xvfb.sh" stop "$work/xvfb"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

start_server() {
    GV_XVFB_SCREEN="$1" GV_XVFB_DISPLAY="${2:-}" sh "$here/xvfb.sh" start "$work/xvfb" || exit 1
    display=$(cut -d' ' -f1 "$work/xvfb")
}

# What process $1 and each of its threads block, ignore, catch and have pending.
signal_state() {
    for task in /proc/"$1"/task/*; do
        echo "  thread $(basename "$task") ($(cat "$task/comm" 2>/dev/null)):" \
            $(grep -E '^(SigPnd|ShdPnd|SigBlk|SigIgn|SigCgt):' "$task/status" 2>/dev/null)
    done
}

# Waits while process $1 runs and command $2 fails, for at most $3 seconds (a minute if not
# given); false on time-out.
wait_while_running() {
    tries=0
    while kill -0 "$1" 2>/dev/null && ! eval "$2"; do
        tries=$((tries + 1))
        if [ "$tries" -gt $((${3:-60} * 20)) ]; then
            return 1
        fi
        sleep 0.05
    done
}

case "${1:-}" in
alone)
    program=$(readlink -f "$2") starts=$3 loops=$4
    start_server 1280x1024x24 "${5:-}"
    i=0
    while [ "$i" -lt "$loops" ]; do
        sh -c 'while :; do :; done' &
        busy="$busy $!"
        i=$((i + 1))
    done
    aborts=0 lost=0 failures=0 i=0
    while [ "$i" -lt "$starts" ]; do
        i=$((i + 1))
        # Leaks are judged by the program's own tests; here only how each start ends counts.
        DISPLAY=$display GRAVLEN_LOG="$work/log" ASAN_OPTIONS=detect_leaks=0 "$program" 2>"$work/errors" &
        pid=$!
        wait_while_running "$pid" "catches_stop $pid '$program'"
        kill -TERM "$pid" 2>/dev/null
        # A start that ignores its stop signal is a failure, not a hang; a stop takes a frame and
        # the shut-down, well under the time allowed even on a busy machine.
        signal_lost=false
        if ! wait_while_running "$pid" false 30; then
            signal_lost=true
            echo "start $i lost its stop signal: still running 30 s after SIGTERM"
            signal_state "$pid"
            tail -n 5 "$work/log" 2>/dev/null | sed 's/^/  log: /'
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
        status=$?
        if $signal_lost; then
            lost=$((lost + 1))
        elif [ "$status" -eq 134 ]; then
            aborts=$((aborts + 1))
            echo "start $i aborted: $(tail -n 1 "$work/log")"
        elif [ "$status" -ne 0 ]; then
            failures=$((failures + 1))
            echo "start $i ended with status $status: $(head -n 1 "$work/errors")"
        fi
        rm -f "$work/log"
    done
    echo "$starts starts on $display as the X server's only client beside $loops busy loops:" \
        "$aborts aborted, $lost lost their stop signal, $failures failed otherwise"
    [ "$aborts" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$failures" -eq 0 ]
    ;;
placement)
    program=$2 screen=$3 expected="$4,$5"
    start_server "${screen}x24"
    DISPLAY=$display GRAVLEN_LOG="$work/log" LSAN_OPTIONS=exitcode=0 "$program" "$work" \
        2>"$work/errors" &
    pid=$!
    wait_while_running "$pid" "[ -e '$work/scene-0' ]"
    geometry=$(DISPLAY=$display xwininfo -name Gravlen 2>/dev/null)
    kill -TERM "$pid" 2>/dev/null
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    x=$(echo "$geometry" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$geometry" | sed -n 's/.*Absolute upper-left Y: *//p')
    if [ "$x,$y" != "$expected" ]; then
        echo "on a $screen screen the window is at ($x,$y), not ($expected)"
        echo "$geometry"
        cat "$work/errors"
        exit 1
    fi
    echo "on a $screen screen the window is at ($x,$y)"
    ;;
*)
    echo "usage: $0 alone PROGRAM STARTS BUSY [DISPLAY_NUMBER] | placement PROGRAM SCREEN EXPECTED_X EXPECTED_Y" >&2
    exit 2
    ;;
esac
