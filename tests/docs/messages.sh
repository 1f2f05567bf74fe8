#!/bin/sh
# Every log line the guide quotes, and every message a header comment quotes, is one the engine
# can write: each fixed piece of it (the text between quoted names, double quotes, numbers and code
# points, and around ": ") must stand in the engine's code, with string literals split over lines
# joined first.
#   messages.sh <source dir>
cd "$1" || exit 1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The code without its comments, which are what is checked.
find engine -name '*.cpp' -o -name '*.h' | sort | xargs cat | grep -v '^[[:space:]]*//' |
    perl -0pe 's/"\s*\n\s*"//g' > "$work/source"
{
    # The guide's quoted log lines: indented, starting with the writer's name.
    grep -hE '^ {4,}[A-Za-z]+(::[A-Za-z]+)*\(\): ' docs/*.md README.md
    # Messages quoted in header comments, for example the dice parser's.
    grep -hoE '^ *// .*"(dice notation|[A-Za-z]+::[A-Za-z]+\(\): ).*' engine -r --include=*.h | sed 's/^ *\/\/ *//'
} > "$work/quoted"
# Whether the code writes `piece`; a reason the code fills in (with %s) stands apart from the text
# around it, so the parts on either side of " at " and " for " may stand apart too.
written() {
    grep -qF -- "$1" "$work/source" && return 0
    printf '%s\n' "$1" | sed -e 's/ at\( \|$\)/\n/g' -e 's/ for\( \|$\)/\n/g' > "$work/parts"
    [ "$(wc -l < "$work/parts")" -gt 1 ] || return 1
    while IFS= read -r part; do
        [ "${#part}" -lt 12 ] || grep -qF -- "$part" "$work/source" || return 1
    done < "$work/parts"
}
status=0
while IFS= read -r line; do
    printf '%s\n' "$line" | sed -e "s/'[^']*'/\n/g" -e 's/"/\n/g' -e 's/U+[0-9A-F]*/\n/g' \
        -e 's/[0-9][0-9]*/\n/g' -e 's/: /\n/g' |
        sed -e 's/^[[:space:](]*//' -e 's/[[:space:]]*$//' > "$work/pieces"
    while IFS= read -r piece; do
        piece="${piece%.}"
        if [ "${#piece}" -ge 12 ] && ! written "$piece"; then
            echo "quoted, but written nowhere in engine/: '$piece'"
            echo "    in: $line"
            status=1
        fi
    done < "$work/pieces"
done < "$work/quoted"
exit $status
