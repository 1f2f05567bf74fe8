#!/bin/sh
# Plays the game for a while under Xvfb and counts the frames that ran late, the log's
# "Can't keep up!" lines, and the game's processor time per frame. Usage, from the repository
# root after a Release build in build/ (or the build folder named by GRAVLEN_BUILD):
#   sh tools/frame-pace/late-frames.sh [SECONDS [LOAD]]
# plays SECONDS (default 25) while LOAD (default 0) busy loops compete for the processors.
# GRAVLEN_GAME, when set, is the command that starts the game instead, e.g. "wine64
# build-windows-release/dungeon.exe" for the Windows build under a running wineserver.
set -e
seconds=${1:-25}
load=${2:-0}
root=$(pwd)
build=${GRAVLEN_BUILD:-build}
work=$(mktemp -d)
game=""
loaders=""
stop() {
    [ -n "$loaders" ] && kill $loaders 2>/dev/null
    # The game ends cleanly on SIGTERM; the X server goes only after it.
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game"
    sh "$root/tests/display/xvfb.sh" stop "$work/xvfb"
    rm -rf "$work"
}
# User and system time of process $1 in clock ticks.
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}
trap stop EXIT
sh tests/display/xvfb.sh start "$work/xvfb"
DISPLAY=$(cut -d' ' -f1 "$work/xvfb")
export DISPLAY

game_command=${GRAVLEN_GAME:-$root/$build/dungeon}
# shellcheck disable=SC2086 # the command's words are meant to split
(cd data && GRAVLEN_LOG="$work/gravlen.log" exec $game_command) &
game=$!
for _ in $(seq "$load"); do
    sh -c 'while :; do :; done' &
    loaders="$loaders $!"
done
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
ticks=$(cpu_ticks "$game")
started=$(date +%s%N)
play_from=$(date +%H:%M:%S)
while [ "$(date +%s)" -lt "$end" ]; do
    hold w 1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    hold d 0.5
    hold s 1
    hold a 0.5
done
ticks=$(($(cpu_ticks "$game") - ticks))
played=$(($(date +%s%N) - started))
hold q 0.2
sleep 4
hold q 0.2
wait "$game"
game=""
late=$(grep -c "Can't keep up!" "$work/gravlen.log" || true)
# Lines start with the time of day: those from the walking and firing on, not of start-up.
late_in_play=$(grep "Can't keep up!" "$work/gravlen.log" | awk -v from="$play_from" '$1 >= from' | wc -l)
# Every line starts with the time and the frame number.
frames=$(tail -n 1 "$work/gravlen.log" | awk '{print $2}')
echo "$late late frames of $frames frames run ($seconds s of play, plus start and end, $load busy loops)"
echo "$late_in_play late frames from the start of play on"
# The game runs 30 frames a second (the default frame_time of 33 ms).
echo "$ticks $(getconf CLK_TCK) $played" |
    awk '{printf "%.2f ms of processor time per frame of play\n", $1 * 1000 / $2 / ($3 / 1e9 * 30)}'
# The frames' average length: from the first goblin move logged in one second of the time of day
# to the first logged in the last second of play.
awk -v from="$play_from" '$1 >= from && /MOVING A GOBLIN/ && $1 != last {
        split($1, t, ":"); seconds = t[1] * 3600 + t[2] * 60 + t[3]
        if (count++ == 1) { firstSecond = seconds; firstFrame = $2 }
        lastSecond = seconds; lastFrame = $2; last = $1 }
    END { if (lastFrame > firstFrame)
              printf "%.2f ms per frame on average\n", (lastSecond - firstSecond) * 1000 / (lastFrame - firstFrame) }' \
    "$work/gravlen.log"
grep "Can't keep up!" "$work/gravlen.log" | head -n 20
