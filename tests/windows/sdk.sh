#!/bin/sh
# An author on Windows: unpacks the SDK zip into a fresh folder, builds a small game against it
# with find_package(Gravlen) and the cross toolchain and again with the flags of gravlen.pc, runs
# both under Wine (headless, under the caller's Wine prefix and server), and builds an example with
# the SDK's own examples/CMakeLists.txt.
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
# Runs the game built in folder $1 headless under Wine and checks that it stopped cleanly.
run_game() {
    cp "$sdk/bin/OpenAL32.dll" "$1/"
    printf 'headless:true,\nframe_time:1,\nwindow_horizontal_chars:20,\nwindow_vertical_chars:6,\n' >"$1/gv-config.txt"
    (cd "$1" && GRAVLEN_LOG="Z:$work/$1/consumer.log" ALSOFT_DRIVERS=null wine64 consumer.exe)
    tail -n1 "$1/consumer.log" | grep -q '\*\* Game engine stopped \*\*' || {
        echo "the game built against the SDK in $1 did not stop cleanly:"
        cat "$1/consumer.log"
        exit 1
    }
}
run_game game

# The same game built by hand with the flags that gravlen.pc gives.
mkdir pkg-config
flags="$(PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" pkg-config --cflags --libs gravlen)"
# shellcheck disable=SC2086 # the flags are meant to split
x86_64-w64-mingw32-g++-posix -std=c++17 -o pkg-config/consumer.exe "$sources/tests/consumer/project/main.cpp" $flags
run_game pkg-config

cmake -S "$sdk/examples" -B examples -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DGV_WINDOWS_DEPS="$sdk" >/dev/null
cmake --build examples --target first-game >/dev/null
[ -f examples/first-game/first-game.exe ] && [ -f examples/first-game/gv-font.ttf ]
echo "SDK: a game built with find_package(Gravlen) and one built with pkg-config ran under Wine; the examples build"
