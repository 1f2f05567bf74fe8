#!/bin/sh
# dungeon.exe's answers on the command line under Wine, started from a shell as a player starts it
# from a console: --version and --help reach standard output with exit status 0, and a wrong
# option is refused on standard error with status 2, though the game is a windowed program.
#   command-line.sh DUNGEON_EXE VERSION
set -u
exe="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
# Runs the game with the arguments given; its streams go to $work/out and $work/err.
answer() {
    wine64 "$exe" "$@" >"$work/out" 2>"$work/err" </dev/null
}

answer --version
status=$?
[ "$status" -eq 0 ] || fail "--version: exit status $status"
[ "$(tr -d '\r' <"$work/out")" = "dungeon $version (Gravlen engine)" ] || fail "--version printed: $(cat "$work/out")"

answer --help
status=$?
[ "$status" -eq 0 ] || fail "--help: exit status $status"
grep -q '^Usage: dungeon' "$work/out" || fail "--help printed: $(cat "$work/out")"

answer --nope
status=$?
[ "$status" -eq 2 ] || fail "--nope: exit status $status"
[ ! -s "$work/out" ] || fail "--nope printed on standard output: $(cat "$work/out")"
grep -q "^dungeon: unknown option '--nope'" "$work/err" || fail "--nope said: $(cat "$work/err")"
[ "$failed" -eq 0 ] && echo "dungeon.exe: --version, --help and a wrong option answered on the console"
exit "$failed"
