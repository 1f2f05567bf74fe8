#!/bin/sh
# The fixture's X server script started twice on one state, as ctest --repeat does, and stopped
# once: no server it started may be left running.
set -u
script="$1"
state=$(mktemp -u)
sh "$script" start "$state" || exit 1
first=$(cut -d' ' -f2 "$state")
sh "$script" start "$state" || exit 1
second=$(cut -d' ' -f2 "$state")
sh "$script" stop "$state"
status=0
for pid in $first $second; do
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
        echo "Xvfb $pid is still running" >&2
        kill "$pid"
        status=1
    fi
done
[ ! -e "$state" ] || { echo "the state file is left behind" >&2; status=1; }
exit $status
