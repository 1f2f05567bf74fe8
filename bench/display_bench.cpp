// Prints the cost of one frame of characters drawn through the display manager (batched) and the
// straightforward way (a rectangle and a text per character), for the default 80 by 24 window and
// for the 170 by 48 characters the game's map draws around the view.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Config.h"
#include "engine/display/DisplayManager.h"
#include "tests/display/Scenes.h"
#include "tests/display/StraightDrawing.h"
#include "tests/display/TestDisplay.h"

namespace {

constexpr int WARM_UP_FRAMES = 5;
constexpr int MEASURED_FRAMES = 60;

using Clock = std::chrono::steady_clock;

// Milliseconds per frame of `frame`, which draws one whole frame including its display.
template <typename Frame> double millisecondsPerFrame(Frame frame) {
    for (int i = 0; i < WARM_UP_FRAMES; i++) {
        frame();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < MEASURED_FRAMES; i++) {
        frame();
    }
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return elapsed.count() / MEASURED_FRAMES;
}

struct Workload {
    const char* name;
    Scene scene;
};

} // namespace

int main() {
    std::string error;
    if (!useTestDisplay(error)) {
        std::fprintf(stderr, "display_bench: %s\n", error.c_str());
        return 1;
    }
    gv::Config::getInstance().loadConfig(std::string("font_file:") + GV_FONT_FILE + ",");
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    if (display.startUp() != 0) {
        std::fprintf(stderr, "display_bench: the display manager did not start\n");
        return 1;
    }
    sf::RenderWindow& window = *display.getRenderWindow();
    const sf::Color background = sf::Color::Black;
    StraightDrawing straight(display.getFont(), display.getCharacterSize(),
                             {gv::cellWidth(), gv::cellHeight()}, background);
    const int columns = display.getWindowHorizontalChars();
    const int rows = display.getWindowVerticalChars();
    // The map draws 170 by 48 cells centred on the 80 by 24 view.
    const Workload workloads[] = {
        {"80 x 24", gridScene("window", columns, rows, {0.0f, 0.0f})},
        {"170 x 48", gridScene("map", 170, 48, {-45.0f, -12.0f})},
    };

#ifndef NDEBUG
    std::printf("note: unoptimised build; configure with -DCMAKE_BUILD_TYPE=Release for real figures\n");
#endif
    const double emptyFrame = millisecondsPerFrame([&] { display.presentFrame(); });
    std::printf("%d frames each, %dx%d pixels; an empty frame (display and clear) costs %.2f ms\n",
                MEASURED_FRAMES, display.getWindowHorizontalPixels(), display.getWindowVerticalPixels(),
                emptyFrame);
    std::printf("%-10s %18s %12s %8s\n", "characters", "straightforward", "batched", "ratio");
    for (const Workload& workload : workloads) {
        const double straightCost = millisecondsPerFrame([&] {
            window.clear(background);
            drawStraight(workload.scene, straight, window);
            window.display();
        });
        const double batchedCost = millisecondsPerFrame([&] {
            drawBatched(workload.scene);
            display.presentFrame();
        });
        std::printf("%-10s %15.2f ms %9.2f ms %7.1fx\n", workload.name, straightCost, batchedCost,
                    straightCost / batchedCost);
    }
    display.shutDown();
    return 0;
}
