#!/bin/sh
# The private X server that window tests and the display benchmark draw in.
#   xvfb.sh start STATE [private]   starts Xvfb on a free display; STATE then reads "DISPLAY PID".
#                                   A server STATE still records is stopped first: ctest --repeat
#                                   runs the fixture's start once per repeat before its one stop.
#                                   A private server ends by itself when its last client leaves.
#                                   GV_XVFB_SCREEN sets the screen (default 1280x1024x24),
#                                   GV_XVFB_DISPLAY the display number (default a free one).
#   xvfb.sh stop STATE              stops the server recorded in STATE
set -e
command="$1"
state="$2"
if [ -z "$state" ]; then
    echo "usage: $0 start STATE [private] | stop STATE" >&2
    exit 2
fi
# Stops the server recorded in the state file, if it is still an X server of ours: after a reboot
# or a crash its number may belong to another program.
stop_recorded() {
    if [ -s "$state" ]; then
        pid=$(cut -d' ' -f2 "$state")
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$pid" 2>/dev/null || true
            tries=0
            while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 100 ]; do
                tries=$((tries + 1))
                sleep 0.05
            done
        fi
    fi
    rm -f "$state"
}
case "$command" in
start)
    stop_recorded
    rm -f "$state.number"
    options=""
    if [ "$3" = private ]; then
        options="-terminate"
    fi
    # -displayfd picks a free display, unless one is named, and writes its number once the server
    # accepts clients.
    display=""
    if [ -n "${GV_XVFB_DISPLAY:-}" ]; then
        display=":$GV_XVFB_DISPLAY"
    fi
    # A key that a test taps can come up late on a loaded machine; a repeat delay of 2 s keeps
    # such a key from repeating, and tests of the repeats hold their key past it.
    Xvfb $display -displayfd 3 -screen 0 "${GV_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -ardelay 2000 \
        -arinterval 100 $options 3>"$state.number" >/dev/null 2>&1 &
    pid=$!
    tries=0
    while [ ! -s "$state.number" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "Xvfb exited during start-up" >&2
            exit 1
        fi
        tries=$((tries + 1))
        if [ "$tries" -gt 400 ]; then
            kill "$pid"
            echo "Xvfb did not start within 20 s" >&2
            exit 1
        fi
        sleep 0.05
    done
    echo ":$(tr -d '\n' <"$state.number") $pid" >"$state"
    rm -f "$state.number"
    ;;
stop)
    stop_recorded
    ;;
*)
    echo "usage: $0 start|stop STATE" >&2
    exit 2
    ;;
esac
