#!/bin/sh
# Plays an example's program in a terminal as a player does: from its folder, in a private 80 by 24
# tmux server, with the terminal display. Waits for `shown` on the screen, types each further
# argument as keys (the screen must change after each), then Q, and expects a clean exit.
# With GV_KEY_GAP set, types the keys one at a time that many seconds apart, without waiting in
# between; with GV_SHOWN_AFTER set, waits for that text after typing.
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
    if [ -n "$GV_KEY_GAP" ]; then
        printf '%s\n' "$keys" | fold -w1 | while read -r key; do
            tmux -S "$socket" send-keys -l "$key"
            sleep "$GV_KEY_GAP"
        done
    else
        type_and_wait "$keys"
    fi
done
if [ -n "$GV_SHOWN_AFTER" ]; then
    wait_for "$GV_SHOWN_AFTER"
fi
# With GV_KEEPS_BACKGROUND set to a character and its ground ("@."), the character, drawn without a
# background, must show the background of the ground beside it, not the terminal's.
if [ -n "$GV_KEEPS_BACKGROUND" ]; then
    tmux -S "$socket" capture-pane -e -p | awk -f "$(dirname "$0")/backgrounds.awk" > "$work/cells"
    figure="$(printf '%s' "$GV_KEEPS_BACKGROUND" | cut -c1)"
    ground="$(printf '%s' "$GV_KEEPS_BACKGROUND" | cut -c2)"
    verdict="$(awk -v figure="$figure" -v ground="$ground" '
        { at[$1 "," $2] = $3; under[$1 "," $2] = $4 }
        $3 == figure { row = $1; column = $2 }
        END {
            if (row == "") { print "no " figure " on the screen"; exit }
            split("-1 0 1 0 0 -1 0 1", d, " ")
            for (i = 1; i <= 8; i += 2) {
                cell = (row + d[i]) "," (column + d[i + 1])
                if (at[cell] == ground) {
                    if (under[cell] == "default") { print "the ground has no background"; exit }
                    print (under[cell] == under[row "," column]) ? "same" : \
                        figure " on " under[row "," column] ", " ground " beside it on " under[cell]
                    exit
                }
            }
            print "no " ground " beside the " figure
        }' "$work/cells")"
    if [ "$verdict" != same ]; then
        echo "$verdict; the screen:"
        screen
        exit 1
    fi
fi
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
