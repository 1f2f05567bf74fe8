// Prints the cost of frames of characters drawn through the display manager and the
// straightforward way (a rectangle and a text per character): a full redraw of the default 80 by
// 24 window in which every cell changes (in ASCII, and in characters beyond it: box drawing,
// shades, accented, Greek and Cyrillic letters, whose cost must stay within 1.2 times the ASCII
// one's), and a typical game frame (the map around the view, the
// hero standing, goblins moving, the heads-up display) in which few cells change. The display
// manager is measured with OpenGL drawing every glyph of its kept layer, and painting the layer
// on the processor: whole, and only what changed (where the driver can show a frame by copying
// the back buffer, also redrawing only that in the window).
//
// Figures are process CPU time per frame (the software renderer's threads included), the minimum
// and median of several rounds of frames, all measured in one run.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "engine/core/Config.h"
#include "engine/display/DisplayManager.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/Scenes.h"
#include "tests/support/StraightDrawing.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/windowBackend.h"

namespace {

constexpr int WARM_UP_FRAMES = 10;
constexpr int FRAMES_PER_ROUND = 60;
constexpr int ROUNDS = 5;
// What the picture tests allow between the two ways of drawing.
constexpr long MAX_DIFFERING_PIXELS = 4;

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Figures {
    double min;
    double median;
};

// CPU milliseconds per frame; `frame(n)` draws and shows frame number n.
Figures measure(const std::function<void(int)>& frame) {
    int n = 0;
    for (int i = 0; i < WARM_UP_FRAMES; i++) {
        frame(n++);
    }
    std::vector<double> rounds;
    for (int round = 0; round < ROUNDS; round++) {
        const double start = cpuMilliseconds();
        for (int i = 0; i < FRAMES_PER_ROUND; i++) {
            frame(n++);
        }
        rounds.push_back((cpuMilliseconds() - start) / FRAMES_PER_ROUND);
    }
    std::sort(rounds.begin(), rounds.end());
    return {rounds.front(), rounds[rounds.size() / 2]};
}

// A frame of the game: the map's 170 by 48 cells centred on the view, the hero in the middle,
// goblins that each step one cell every frame, and the heads-up display with its numbers.
Scene gameFrame(int n) {
    Scene scene = gridScene("map", 170, 48, {-45.0f, -12.0f});
    const auto text = [&scene](float x, float y, const std::string& s, sf::Color color) {
        for (std::size_t i = 0; i < s.size(); i++) {
            DrawOp op;
            op.position = gv::Vector(x + static_cast<float>(i), y);
            op.character = s[i];
            op.color = color;
            scene.ops.push_back(op);
        }
    };
    text(40.0f, 12.0f, "@", sf::Color::White);
    for (int goblin = 0; goblin < 6; goblin++) {
        const int step = (n + goblin * 3) % 20;
        text(static_cast<float>(5 + goblin * 12 + (step < 10 ? step : 20 - step) / 2),
             static_cast<float>(3 + goblin * 3), "g", sf::Color::Green);
    }
    text(0.0f, 0.0f, "+----------------+", sf::Color::White);
    text(0.0f, 1.0f, "| Health: " + std::to_string(100 - n % 50) + " ", sf::Color::White);
    text(17.0f, 1.0f, "|", sf::Color::White);
    text(0.0f, 2.0f, "| Ammo: " + std::to_string(30 - n % 30) + "  ", sf::Color::White);
    text(17.0f, 2.0f, "|", sf::Color::White);
    text(0.0f, 3.0f, "+----------------+", sf::Color::White);
    return scene;
}

// A picture of what the window shows now.
sf::Image pictureOf(const sf::RenderWindow& window) {
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y)) {
        return {};
    }
    texture.update(window);
    return texture.copyToImage();
}

// How `scene` drawn batched, in the context the measured frames drew in, differs from it drawn
// the straightforward way.
ImageDifference batchedPictureErrors(const Scene& scene, gv::DisplayManager& display,
                                     sf::RenderWindow& window, StraightDrawing& straight,
                                     sf::Color background) {
    drawBatched(scene);
    const sf::Image batched = display.capturePicture();
    display.presentFrame();
    window.clear(background);
    drawStraight(scene, straight, window);
    return compareImages(pictureOf(window), batched);
}

// `scene` with every character but blanks replaced by one beyond ASCII, in turn.
Scene beyondAscii(Scene scene) {
    const std::u32string characters = U"┌─┐│└┘├┤┬┴┼═║╔╗╚╝░▒▓█▀▄éüßñÄÖçàΩμέγαβΔПриветЖ←→↑↓½©";
    for (std::size_t i = 0; i < scene.ops.size(); i++) {
        if (scene.ops[i].character != U' ') {
            scene.ops[i].character = characters[i % characters.size()];
        }
    }
    return scene;
}

void printRow(const char* name, Figures figures, Figures peer) {
    std::printf("  %-34s %8.2f %8.2f %9.1fx\n", name, figures.min, figures.median,
                peer.median / figures.median);
}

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
    // The straightforward way draws in a window of its own: the display manager's window, once
    // handed out, would be drawn whole every frame.
    sf::RenderWindow window(sf::VideoMode(static_cast<unsigned int>(display.getWindowHorizontalPixels()),
                                          static_cast<unsigned int>(display.getWindowVerticalPixels())),
                            "display_bench straight");
    const sf::Color background = sf::Color::Black;
    StraightDrawing straight(display.getFont(), gvtest::windowBackend().getCharacterSize(),
                             gvtest::windowBackend().getGlyphWidthScale(),
                             {gv::cellWidth(), gv::cellHeight()}, background);
    const int columns = display.getWindowHorizontalChars();
    const int rows = display.getWindowVerticalChars();

#ifndef NDEBUG
    std::printf("note: unoptimised build; configure with -DCMAKE_BUILD_TYPE=Release for real figures\n");
#endif
    const Figures empty = measure([&](int) { display.presentFrame(); });
    std::printf("CPU ms per frame, min and median of %d rounds of %d frames, %dx%d pixels\n", ROUNDS,
                FRAMES_PER_ROUND, display.getWindowHorizontalPixels(), display.getWindowVerticalPixels());
    std::printf("  %-34s %8s %8s %10s\n", "", "min", "median", "cheaper");
    printRow("empty frame (show and clear)", empty, empty);

    struct Workload {
        const char* name;
        std::function<Scene(int)> frame;
    };
    // Two grids in turn whose characters differ in every cell, so that every cell changes every frame.
    const Scene grid = gridScene("grid", columns, rows, {0.0f, 0.0f});
    std::vector<Scene> grids = {grid, grid};
    for (std::size_t i = 0; i < grid.ops.size(); i++) {
        const DrawOp& next = grid.ops[(i + 1) % grid.ops.size()];
        grids[1].ops[i].character = next.character;
        grids[1].ops[i].color = next.color;
    }
    const std::vector<Scene> otherGrids = {beyondAscii(grids[0]), beyondAscii(grids[1])};
    std::vector<Scene> game;
    for (int n = 0; n < 120; n++) {
        game.push_back(gameFrame(n));
    }
    const Workload workloads[] = {
        {"full redraw, 80 x 24, all cells change",
         [&](int n) { return grids[static_cast<std::size_t>(n % 2)]; }},
        {"typical game frame", [&](int n) { return game[static_cast<std::size_t>(n) % game.size()]; }},
        {"full redraw, 80 x 24, beyond ASCII",
         [&](int n) { return otherGrids[static_cast<std::size_t>(n % 2)]; }},
    };
    // The display manager's own figures of each workload, for comparing ASCII and beyond.
    std::vector<Figures> painted;
    for (const Workload& workload : workloads) {
        std::printf("%s\n", workload.name);
        const Figures perCharacter = measure([&](int n) {
            window.clear(background);
            drawStraight(workload.frame(n), straight, window);
            window.display();
        });
        const auto batched = [&](int n) {
            drawBatched(workload.frame(n));
            display.presentFrame();
        };
        gvtest::windowBackend().setDamageTracking(false);
        gvtest::windowBackend().setCompositing(false);
        const Figures drawn = measure(batched);
        gvtest::windowBackend().setCompositing(true);
        const Figures whole = measure(batched);
        gvtest::windowBackend().setDamageTracking(true);
        const Figures tracked = measure(batched);
        printRow("per character", perCharacter, perCharacter);
        printRow("batched, OpenGL draws layer whole", drawn, perCharacter);
        printRow("batched, layer painted whole", whole, perCharacter);
        printRow("batched, painted what changed", tracked, perCharacter);
        painted.push_back(tracked);
        if (painted.size() == std::size(workloads)) {
            std::printf(
                "full redraw beyond ASCII / in ASCII (batched, painted what changed): %.2fx min, %.2fx "
                "median\n",
                painted.back().min / painted.front().min, painted.back().median / painted.front().median);
        }
        // Figures of frames that were not drawn as they should be would mean nothing.
        const ImageDifference differing =
            batchedPictureErrors(workload.frame(0), display, window, straight, background);
        // A level's rounding is allowed on any number of pixels: where glyphs overlap at cell borders
        // (box drawing, blocks and shades meet there) the processor's blending rounds a second
        // layer of ink differently from the driver's.
        if (differing.differingPixels > MAX_DIFFERING_PIXELS && differing.maxChannelDifference > 1) {
            std::fprintf(stderr,
                         "display_bench: the batched picture differs from the straightforward one in "
                         "%d pixels, by up to %d levels\n",
                         differing.differingPixels, differing.maxChannelDifference);
            return 1;
        }
    }
    display.shutDown();
    return 0;
}
