#!/bin/sh
# Plays an example's program in a terminal as a player does: from its folder, in a private 80 by 24
# tmux server, with the terminal display. Waits for `shown` on the screen, types each further
# argument as keys (the screen must change after each), then Q, and expects a clean exit.
#   terminal.sh <folder> <program> <shown> [keys...]
set -e
folder="$1"
program="$2"
shown="$3"
shift 3
work="$(mktemp -d)"
socket="$work/tmux"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 24 env TERM=tmux-256color sh -c \
    "cd '$folder' && GRAVLEN_DISPLAY=terminal GRAVLEN_LOG='$work/run.log' '$program' 2> '$work/errors';
     echo \$? > '$work/status'; exec sleep 60"
screen() { tmux -S "$socket" capture-pane -p; }
# Waits up to 30 s for the screen to hold `text`.
wait_for() {
    tries=0
    while [ "$tries" -lt 300 ]; do
        screen | grep -qF -- "$1" && return 0
        tries=$((tries + 1))
        sleep 0.1
    done
    echo "never shown: '$1'; the screen:"
    screen
    exit 1
}
# Types `keys` and waits up to 30 s for the screen to change, so that the program has taken them
# before anything more is typed.
type_and_wait() {
    before="$(screen)"
    tmux -S "$socket" send-keys -l "$1"
    tries=0
    while [ "$(screen)" = "$before" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ]; then
            echo "the screen did not change after typing '$1':"
            screen
            exit 1
        fi
        sleep 0.1
    done
}
wait_for "$shown"
for keys in "$@"; do
    type_and_wait "$keys"
done
tmux -S "$socket" send-keys -l q
tries=0
while [ ! -s "$work/status" ] && [ "$tries" -lt 300 ]; do
    tries=$((tries + 1))
    sleep 0.1
done
status="$(cat "$work/status" 2>/dev/null || echo none)"
if [ "$status" != 0 ] || ! grep -q "Gravlen version 4.15" "$work/run.log"; then
    echo "exit status $status; errors:"
    cat "$work/errors"
    echo "log:"
    cat "$work/run.log"
    exit 1
fi
