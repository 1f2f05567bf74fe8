#!/bin/sh
# Builds and runs the outside game in project/ against the engine:
#   consumer.sh install    <build dir> <prefix>           installs the build into <prefix>
#   consumer.sh package    <build dir> <prefix> <work>    find_package(Gravlen) from <prefix>
#   consumer.sh pkg-config <build dir> <prefix> <work>    pkg-config gravlen from <prefix>
#   consumer.sh subproject <source dir> <work>            add_subdirectory: configures only
#   consumer.sh fetchcontent <source dir> <work>          FetchContent: configures only
#   consumer.sh system-package <work>                     find_package(Gravlen) with nothing set
#   consumer.sh system-pkg-config <work>                  pkg-config gravlen with nothing set
# (the last two for the engine installed in the system, as its Debian package puts it)
set -e
here="$(cd "$(dirname "$0")" && pwd)"
mode="$1"

# Runs the consumer headless in its own folder, with a configuration of its own.
run_consumer() {
    printf 'headless:true,\nframe_time:1,\nwindow_horizontal_chars:20,\nwindow_vertical_chars:6,\n' > "$1/gv-config.txt"
    cd "$1" && GRAVLEN_LOG="$1/consumer.log" ./consumer
}

# Builds the consumer into $1 with find_package, handing the other arguments to cmake, and runs it.
build_with_package() {
    work="$1"
    shift
    rm -rf "$work" && mkdir -p "$work"
    cmake -S "$here/project" -B "$work" -DCMAKE_BUILD_TYPE=Debug -DGRAVLEN_USE=package "$@" > /dev/null
    cmake --build "$work" > /dev/null
    run_consumer "$work"
}

# Builds the consumer into $1 with the flags pkg-config gives, and runs it.
build_with_pkg_config() {
    rm -rf "$1" && mkdir -p "$1"
    flags="$(pkg-config --cflags --libs gravlen)"
    ${CXX:-c++} -std=c++17 -o "$1/consumer" "$here/project/main.cpp" $flags
    run_consumer "$1"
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
    build_with_package "$4" -DCMAKE_PREFIX_PATH="$3"
    ;;
pkg-config)
    PKG_CONFIG_PATH="$(dirname "$(find "$3" -name gravlen.pc)")"
    export PKG_CONFIG_PATH
    build_with_pkg_config "$4"
    ;;
system-package)
    build_with_package "$2"
    ;;
system-pkg-config)
    build_with_pkg_config "$2"
    ;;
subproject|fetchcontent)
    rm -rf "$3" && mkdir -p "$3"
    cmake -S "$here/project" -B "$3" -DGRAVLEN_USE="$mode" -DGRAVLEN_SOURCE_DIR="$2" > /dev/null
    echo "configured with only the library"
    ;;
*)
    echo "usage: $0 install|package|pkg-config|subproject|fetchcontent|system-package|system-pkg-config ..." >&2
    exit 2
    ;;
esac
