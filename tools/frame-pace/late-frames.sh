#!/bin/sh
# Plays the game for a while under Xvfb and counts the frames that ran late, the log's
# "Can't keep up!" lines. Usage, from the repository root after a Release build in build/:
#   sh tools/frame-pace/late-frames.sh [SECONDS]     (default 25 seconds of play)
set -e
seconds=${1:-25}
root=$(pwd)
work=$(mktemp -d)
game=""
stop() {
    # The game ends cleanly on SIGTERM; the X server goes only after it.
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game"
    sh "$root/tests/display/xvfb.sh" stop "$work/xvfb"
    rm -rf "$work"
}
trap stop EXIT
sh tests/display/xvfb.sh start "$work/xvfb"
DISPLAY=$(cut -d' ' -f1 "$work/xvfb")
export DISPLAY

(cd data && GRAVLEN_LOG="$work/gravlen.log" exec "$root/build/dungeon") &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Gravlen$' | head -n 1)
xdotool mousemove --window "$window" 512 600
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
hold p 0.2
sleep 1
xdotool mousemove --window "$window" 700 220
# Walk up and down the first room and fire now and then, until the time is up.
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
    hold w 1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    hold d 0.5
    hold s 1
    hold a 0.5
done
hold q 0.2
sleep 4
hold q 0.2
wait "$game"
game=""
late=$(grep -c "Can't keep up!" "$work/gravlen.log" || true)
# Every line starts with the time and the frame number.
frames=$(tail -n 1 "$work/gravlen.log" | awk '{print $2}')
echo "$late late frames of $frames frames run ($seconds s of play, plus start and end)"
grep "Can't keep up!" "$work/gravlen.log" | head -n 20
