#!/bin/sh
# Starts an example's program as a player does, from its folder, but headless; stops it with
# SIGTERM, as a desktop does, and expects a clean exit and a log that saw the engine start.
#   program.sh <folder> <program> [arguments]
set -e
folder="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Settings given first win; a free port keeps a listening example clear of anything else.
{ printf 'headless:true,\nnetwork_port:0,\n'; cat "$folder/gv-config.txt"; } > "$work/gv-config.txt"
cd "$folder"
GRAVLEN_CONFIG="$work/gv-config.txt" GRAVLEN_LOG="$work/run.log" "$@" &
pid=$!
sleep 1
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ] || ! grep -q "Gravlen version 4.15" "$work/run.log"; then
    echo "exit status $status; log:"
    cat "$work/run.log"
    exit 1
fi
