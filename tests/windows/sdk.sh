#!/bin/sh
# An author on Windows: unpacks the SDK zip into a fresh folder, builds a small game against it
# with find_package(Gravlen) and the cross toolchain, runs it under Wine (headless, under the
# caller's Wine prefix and server), and builds an example with the SDK's own examples/CMakeLists.txt.
#   sdk.sh SDK_ZIP
set -e
zip="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sources="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
unzip -q "$zip"
sdk="$work/$(ls)"
toolchain="$sources/cmake/windows-x64-mingw.cmake"

cmake -S "$sources/tests/consumer/project" -B game -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DGV_WINDOWS_DEPS="$sdk" -DGRAVLEN_USE=package >/dev/null
cmake --build game >/dev/null
cp "$sdk/bin/OpenAL32.dll" game/
printf 'headless:true,\nframe_time:1,\nwindow_horizontal_chars:20,\nwindow_vertical_chars:6,\n' >game/gv-config.txt
(cd game && GRAVLEN_LOG="Z:$work/game/consumer.log" ALSOFT_DRIVERS=null wine64 consumer.exe)
tail -n1 game/consumer.log | grep -q '\*\* Game engine stopped \*\*' || {
    echo "the game built against the SDK did not stop cleanly:"
    cat game/consumer.log
    exit 1
}

cmake -S "$sdk/examples" -B examples -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DGV_WINDOWS_DEPS="$sdk" >/dev/null
cmake --build examples --target first-game >/dev/null
[ -f examples/first-game/first-game.exe ] && [ -f examples/first-game/gv-font.ttf ]
echo "SDK: a game built with find_package(Gravlen) ran under Wine; the examples build"
