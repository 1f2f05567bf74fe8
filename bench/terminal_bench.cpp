// Prints the cost of presenting frames through the terminal back end into a file standing in for
// the terminal (80 by 24 cells, as the terminal types say): a frame where nothing changed, one
// where a few cells changed, and one where every cell changed, with the bytes each writes. CPU
// time per frame, minimum and median of several runs; meaningful from a Release build only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/startUpFailure.h"
#include "engine/display/terminal/TerminalBackend.h"

namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 24;
constexpr int FRAMES = 400;
constexpr int RUNS = 5;
constexpr int FEW_CELLS = 5;

const sf::Color COLORS[] = {sf::Color::Red,     sf::Color::Green, sf::Color::Yellow, sf::Color::Blue,
                            sf::Color::Magenta, sf::Color::Cyan,  sf::Color::White,  sf::Color(250, 128, 0)};

// Draws a full grid of characters; `variant` changes every cell, `changed` cells move by one place.
void drawFrame(gv::TerminalBackend& terminal, int variant, int changed) {
    for (int row = 0; row < ROWS; row++) {
        for (int column = 0; column < COLUMNS; column++) {
            const int index = row * COLUMNS + column;
            const int seed = index + variant + (index < changed ? 1 : 0);
            terminal.drawCell(gv::Vector(static_cast<float>(column), static_cast<float>(row)),
                              static_cast<char>('!' + seed % 90), COLORS[seed % 8], sf::Color::Black);
        }
    }
}

long fileSize(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

struct Figures {
    double minimum;
    double median;
    long bytesPerFrame;
};

// Microseconds of CPU time per frame, and bytes written per frame, for frames made by `frame`
// (called with the frame's number).
template <typename Frame>
Figures measure(gv::TerminalBackend& terminal, const std::string& path, Frame frame) {
    std::vector<double> costs;
    long bytes = 0;
    for (int run = 0; run < RUNS; run++) {
        const long sizeBefore = fileSize(path);
        const std::clock_t start = std::clock();
        for (int i = 0; i < FRAMES; i++) {
            frame(i);
            terminal.present();
        }
        costs.push_back(1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / FRAMES);
        bytes = (fileSize(path) - sizeBefore) / FRAMES;
    }
    std::sort(costs.begin(), costs.end());
    return {costs.front(), costs[costs.size() / 2], bytes};
}

bool benchTerminal(const char* type) {
    char path[] = "/tmp/gravlen-terminal-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return false;
    }
    close(fd);
    std::FILE* output = std::fopen(path, "w");
    std::FILE* input = std::fopen("/dev/null", "r");
    gv::TerminalOptions options;
    options.output = output;
    options.input = input;
    options.terminalType = type;
    bool opened = false;
    {
        gv::TerminalBackend terminal(options);
        gv::GridSettings settings;
        settings.columns = COLUMNS;
        settings.rows = ROWS;
        opened = terminal.open(settings) == 0 && terminal.fitsTerminal();
        if (opened) {
            drawFrame(terminal, 0, 0);
            terminal.present();
            const Figures unchanged = measure(terminal, path, [&](int) { drawFrame(terminal, 0, 0); });
            const Figures few =
                measure(terminal, path, [&](int i) { drawFrame(terminal, 0, i % 2 ? FEW_CELLS : 0); });
            const Figures full = measure(terminal, path, [&](int i) { drawFrame(terminal, i % 2, 0); });
            std::printf("%s (%d colours at most):\n", type, type == std::string("xterm") ? 8 : 256);
            const std::pair<const char*, Figures> rows[] = {
                {"nothing changed", unchanged}, {"5 cells changed", few}, {"every cell changed", full}};
            for (const auto& [name, figures] : rows) {
                std::printf("  %-20s %8.1f us %8.1f us %8ld bytes\n", name, figures.minimum, figures.median,
                            figures.bytesPerFrame);
            }
        }
    }
    std::fclose(output);
    std::fclose(input);
    std::remove(path);
    if (!opened) {
        std::fprintf(stderr, "terminal_bench: cannot open a %dx%d '%s' terminal: %s\n", COLUMNS, ROWS, type,
                     gv::startUpFailure().c_str());
    }
    return opened;
}

} // namespace

int main() {
    // The file has no size of its own: the terminal library takes it from here.
    setenv("COLUMNS", std::to_string(COLUMNS).c_str(), 1);
    setenv("LINES", std::to_string(ROWS).c_str(), 1);
#ifndef NDEBUG
    std::printf("note: unoptimised build; configure with -DCMAKE_BUILD_TYPE=Release for real figures\n");
#endif
    std::printf(
        "%d frames per run, %d runs; CPU time per frame, minimum and median, bytes written per frame\n",
        FRAMES, RUNS);
    const bool ok = benchTerminal("xterm-256color") && benchTerminal("xterm");
    return ok ? 0 : 1;
}
