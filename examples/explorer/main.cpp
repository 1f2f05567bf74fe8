// The explorer's program. Run it from its folder (build/examples/explorer), where the build puts
// gv-config.txt and the font; GRAVLEN_DISPLAY=terminal plays it in the terminal.

#include "examples/common/runExample.h"
#include "examples/explorer/explorer.h"

int main() {
    // The dungeon is generated, so setting it up cannot fail.
    return runExample(
        [] {
            setUpExplorer(7);
            return 0;
        },
        [] { return std::string(); });
}
