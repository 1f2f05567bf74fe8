#!/bin/sh
# Every header of the engine is either included by engine/gravlen.h or named in its comment as
# left out, so the umbrella header says exactly what it holds.
#   umbrella.sh <source dir>
cd "$1" || exit 1
status=0
for header in $(find engine -name '*.h' | sort); do
    case "$header" in
    engine/gravlen.h | engine/platform/* | engine/display/window/* | engine/display/terminal/*) continue ;;
    esac
    if ! grep -q "^#include \"$header\"" engine/gravlen.h &&
        ! grep -q "^//.*[ ,]$(basename "$header")[,;. ]" engine/gravlen.h; then
        echo "$header: neither included by engine/gravlen.h nor named there as left out"
        status=1
    fi
done
# And nothing named as left out is included after all.
for named in $(sed -n 's/^\/\/ .*(.*//; /^\/\/  /p' engine/gravlen.h | grep -o '[A-Za-z0-9]*\.h'); do
    if grep -q "^#include \".*/$named\"" engine/gravlen.h; then
        echo "$named: named as left out, yet included"
        status=1
    fi
done
exit $status
