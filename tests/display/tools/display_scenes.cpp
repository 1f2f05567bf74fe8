// Shows the whole-cell scenes through the display manager on the display the configuration and
// GRAVLEN_DISPLAY choose, one frame each: after presenting a scene it writes what the cell mirror
// holds to <folder>/scene-<n> (one row per line) and waits for a key press before the next; Q ends
// it early. A key typed again within the terminal's hold time counts as held, not pressed again, so
// the tests press a different key for each scene.
// Used by the back-end scene tests, which run it in a terminal multiplexer.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/DisplayManager.h"
#include "engine/platform/TimeSource.h"
#include "tests/support/Scenes.h"

namespace {

constexpr int POLL_MILLISECONDS = 10;

// Waits for a key press: true for any but Q.
bool waitForNext(gv::DisplayBackend& backend) {
    std::vector<gv::InputRecord> records;
    for (;;) {
        records.clear();
        backend.pollInput(records);
        for (const gv::InputRecord& record : records) {
            if (record.kind == gv::InputRecord::KEYBOARD && record.keyAction == gv::Keyboard::Press) {
                return record.key != gv::Keyboard::Q;
            }
        }
        gv::TimeSource::current().sleepMilliseconds(POLL_MILLISECONDS);
    }
}

void writeMirror(const std::string& path, int rows) {
    std::ofstream out(path + ".part");
    for (int y = 0; y < rows; y++) {
        out << gv::DisplayManager::getInstance().getCellRow(y) << '\n';
    }
    out.close();
    // Whole or not at all, for the test that waits for it.
    std::rename((path + ".part").c_str(), path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    gv::LogManager& log = gv::LogManager::getInstance();
    log.setFlush(true);
    gv::Config::getInstance().loadConfig("");
    log.startUp();
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    if (display.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        log.shutDown();
        return 1;
    }
    const int columns = display.getWindowHorizontalChars();
    const int rows = display.getWindowVerticalChars();
    int n = 0;
    for (const Scene& scene : wholeCellScenes(columns, rows)) {
        drawBatched(scene);
        display.presentFrame();
        writeMirror(folder + "/scene-" + std::to_string(n++), rows);
        if (!waitForNext(*display.getBackend())) {
            break;
        }
    }
    display.shutDown();
    log.writeLog("display_scenes: done");
    log.shutDown();
    return 0;
}
