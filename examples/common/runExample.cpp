/*
 * Runs one example from start to finish: a failed start-up skips setUp, a failed setUp skips run,
 * and shutDown follows either way, so the exit status is 1 for either failure.
 */
#include "examples/common/runExample.h"

#include <cstdio>

#include "engine/gravlen.h"

int runExample(const std::function<int()>& setUp, const std::function<std::string()>& setUpFailure) {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        game.shutDown();
        return 1;
    }
    const int result = setUp();
    if (result == 0) {
        game.run();
    } else {
        std::fprintf(stderr, "%s\n", setUpFailure().c_str());
    }
    game.shutDown(); // deletes every object and closes the window
    return result == 0 ? 0 : 1;
}
