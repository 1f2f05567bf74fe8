#!/bin/sh
# Builds the API reference as docs/Doxyfile says, into <output dir>, and fails on any warning.
#   reference.sh <doxygen> <source dir> <output dir>
set -e
doxygen="$1"
cd "$2"
rm -rf "$3"
if ! warnings="$( { cat docs/Doxyfile; echo "OUTPUT_DIRECTORY = $3"; } | "$doxygen" - 2>&1 >/dev/null)"; then
    echo "$warnings"
    exit 1
fi
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
# The reference holds the engine's classes with their comments.
grep -q "Plain placement" "$3/html/classgv_1_1Object.html"
