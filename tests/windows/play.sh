#!/bin/sh
# dungeon.exe played in a window under Wine, on the X display in DISPLAY, with real key presses:
# the title shows, P starts a game, holding D walks (the picture changes), Q ends the game with its
# banner and then shows the title again, and Q there ends the program with exit status 0 and a
# complete log. Run from the game's data folder, under the Wine prefix and server of the caller.
#   play.sh DUNGEON_EXE
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
digest="$work/window_digest"
cc -O2 -I "$here/../.." -o "$digest" "$here/tools/window_digest.c" -lX11 || exit 1
log="$work/gravlen.log"
game=""
finish() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    echo "--- log:"
    cat "$log" 2>/dev/null
    exit 1
}

# Wine maps the whole file system to drive Z:.
GRAVLEN_LOG="Z:$log" wine64 "$exe" >"$work/output" 2>&1 &
game=$!
window="$(timeout 60 xdotool search --sync --name '^Gravlen$' | head -n1)"
[ -n "$window" ] || fail "no window appeared"
# No window manager here: the window is given the keyboard focus, and the pointer stays on it.
xdotool mousemove --window "$window" 500 600
xdotool windowfocus --sync "$window"

# Waits up to 30 s for the window to show a picture other than `$1`.
wait_for_change() {
    tries=0
    while [ "$("$digest" "$window")" = "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 300 ] && return 1
        sleep 0.1
    done
}
# The title's art has two frames, each shown half a second: its pictures are gathered over two
# seconds, once the window has drawn and the art has turned (the picture changed twice).
title_pictures() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        "$digest" "$window"
        sleep 0.2
    done | sort -u
}
# Whether the window shows one of the title's pictures.
shows_title() {
    echo "$titles" | grep -qx "$("$digest" "$window")"
}
# Holds `key` for `seconds`.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
# Waits up to 30 s for the log to show `text`.
wait_for_log() {
    tries=0
    until grep -q "$1" "$log" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt 300 ] && return 1
        sleep 0.1
    done
}

wait_for_change "$("$digest" "$window")" && wait_for_change "$("$digest" "$window")" ||
    fail "the window never drew the title"
titles="$(title_pictures)"
[ "$(echo "$titles" | wc -l)" -le 4 ] || fail "the title did not hold still: $(echo "$titles" | wc -l) pictures"
hold p 0.3
wait_for_log "MOVING A GOBLIN" || fail "P started no game"
! shows_title || fail "the game shows the title's picture"
before="$("$digest" "$window")"
hold d 1
after="$("$digest" "$window")"
[ "$after" != "$before" ] || fail "walking changed nothing on the screen"
hold q 0.3
# The game's picture changes once it has taken the Q.
wait_for_change "$after" || fail "Q in the game changed nothing on the screen"
! shows_title || fail "Q in the game went straight to the title, without the banner"
tries=0
until shows_title; do
    tries=$((tries + 1))
    [ "$tries" -gt 150 ] && fail "the title did not come back after the banner"
    sleep 0.2
done
hold q 0.3
tries=0
while kill -0 "$game" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 300 ] && fail "Q on the title did not end the program"
    sleep 0.1
done
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/output")"
head -n1 "$log" | grep -q '\*\*\*\*' || fail "the log does not start with its banner line"
tail -n1 "$log" | grep -q '\*\* Game engine stopped \*\*' || fail "the log does not end with the engine's stop"
echo "dungeon.exe: title, game, walk, banner, title, exit 0, complete log"
