#!/bin/sh
# Starts an example's program as a player does, from its folder, but headless; stops it with
# SIGTERM, as a desktop does, once it has started (its stop handler is in place), and expects a
# clean exit and a log that saw the engine start.
#   program.sh <folder> <program> [arguments]
set -e
. "$(dirname "$0")/../support/catches-stop.sh"
folder="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Settings given first win; a free port keeps a listening example clear of anything else.
{ printf 'headless:true,\nnetwork_port:0,\n'; cat "$folder/gv-config.txt"; } > "$work/gv-config.txt"
cd "$folder"
GRAVLEN_CONFIG="$work/gv-config.txt" GRAVLEN_LOG="$work/run.log" "$@" &
pid=$!
# A busy machine can take seconds to start it: wait until it catches SIGTERM. From then on a stop,
# whether it comes before the first frame or during the game, must end it cleanly.
program="$(readlink -f "$1")"
tries=0
while [ "$tries" -lt 600 ] && kill -0 "$pid" 2>/dev/null && ! catches_stop "$pid" "$program"; do
    tries=$((tries + 1))
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ] || ! grep -q "Gravlen version 4.15" "$work/run.log"; then
    echo "exit status $status; log:"
    cat "$work/run.log"
    exit 1
fi
