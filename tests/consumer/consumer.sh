#!/bin/sh
# Builds and runs the outside game in project/ against the engine:
#   consumer.sh install    <build dir> <prefix>           installs the build into <prefix>
#   consumer.sh package    <build dir> <prefix> <work>    find_package(Gravlen) from <prefix>
#   consumer.sh pkg-config <build dir> <prefix> <work>    pkg-config gravlen from <prefix>
#   consumer.sh subproject <source dir> <work>            add_subdirectory: configures only
#   consumer.sh fetchcontent <source dir> <work>          FetchContent: configures only
set -e
here="$(cd "$(dirname "$0")" && pwd)"
mode="$1"

# Runs the consumer headless in its own folder, with a configuration of its own.
run_consumer() {
    printf 'headless:true,\nframe_time:1,\nwindow_horizontal_chars:20,\nwindow_vertical_chars:6,\n' > "$1/gv-config.txt"
    cd "$1" && GRAVLEN_LOG="$1/consumer.log" ./consumer
}

case "$mode" in
install)
    rm -rf "$3"
    cmake --install "$2" --prefix "$3" > /dev/null
    # The guide comes along, every page and picture, in docs/ beside the README as in the tree.
    sources="$(cd "$here/../.." && pwd)"
    for path in "$sources"/README.md "$sources"/docs/*.md "$sources"/docs/images/*; do
        file="${path#"$sources"/}"
        if [ -e "$path" ] && [ ! -f "$3/share/doc/gravlen/$file" ]; then
            echo "not installed: share/doc/gravlen/$file"
            exit 1
        fi
    done
    # The data goes without the logs that games and tests leave in the source's data folder.
    if [ -n "$(find "$3" -name '*.log')" ]; then
        echo "installed logs: $(find "$3" -name '*.log')"
        exit 1
    fi
    # Only public headers are installed, yet every header they include comes along with them.
    headers="$3/include/gravlen"
    for header in $(cd "$headers" && find engine -name '*.h'); do
        for included in $(sed -n 's/^#include "\(engine\/[^"]*\)".*/\1/p' "$headers/$header"); do
            if [ ! -f "$headers/$included" ]; then
                echo "$header includes $included, which is not installed"
                exit 1
            fi
        done
    done
    ;;
package)
    rm -rf "$4" && mkdir -p "$4"
    cmake -S "$here/project" -B "$4" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_PREFIX_PATH="$3" -DGRAVLEN_USE=package > /dev/null
    cmake --build "$4" > /dev/null
    run_consumer "$4"
    ;;
pkg-config)
    rm -rf "$4" && mkdir -p "$4"
    flags="$(PKG_CONFIG_PATH="$(dirname "$(find "$3" -name gravlen.pc)")" pkg-config --cflags --libs gravlen)"
    ${CXX:-c++} -std=c++17 -o "$4/consumer" "$here/project/main.cpp" $flags
    run_consumer "$4"
    ;;
subproject|fetchcontent)
    rm -rf "$3" && mkdir -p "$3"
    cmake -S "$here/project" -B "$3" -DGRAVLEN_USE="$mode" -DGRAVLEN_SOURCE_DIR="$2" > /dev/null
    echo "configured with only the library"
    ;;
*)
    echo "usage: $0 install|package|pkg-config|subproject|fetchcontent ..." >&2
    exit 2
    ;;
esac
