// What path finding costs on the game's 256 by 96 world with a few hundred obstacles: one whole
// search from corner to corner, one sweep over several searches, and the frames several searches
// need at a given budget per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/path/PathFind.h"
#include "engine/path/PathManager.h"
#include "engine/world/Box.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

namespace {

constexpr int WIDTH = 256;
constexpr int HEIGHT = 96;
constexpr int SCATTERED_OBSTACLES = 300;
constexpr int SEARCHES = 8;

enum Layout { SCATTERED, WALLS };

bool nearCorner(int x, int y) { return (x < 4 && y < 4) || (x >= WIDTH - 4 && y >= HEIGHT - 4); }

// A fresh world: `SCATTERED` puts 300 single-cell obstacles at random; `WALLS` builds seven walls
// across the world, each with one gap, alternately at the top and the bottom, 581 cells in all.
void buildWorld(Layout layout) {
    gv::WorldManager& world = gv::WorldManager::getInstance();
    world.shutDown();
    world.startUp();
    world.setBoundary(gv::Box(gv::Vector(0, 0), WIDTH, HEIGHT));
    const auto obstacle = [](int x, int y) {
        auto* object = new gv::Object;
        object->setPosition(gv::Vector(static_cast<float>(x), static_cast<float>(y)));
    };
    if (layout == SCATTERED) {
        std::mt19937 dice(42);
        for (int placed = 0; placed < SCATTERED_OBSTACLES;) {
            const int x = static_cast<int>(dice() % WIDTH);
            const int y = static_cast<int>(dice() % HEIGHT);
            if (!nearCorner(x, y)) {
                obstacle(x, y);
                placed++;
            }
        }
        return;
    }
    for (int wall = 0; wall < 7; wall++) {
        const int x = 32 * (wall + 1);
        const bool gapAtTop = wall % 2 == 1;
        for (int y = 0; y < HEIGHT; y++) {
            const bool inGap = gapAtTop ? y < 13 : y >= HEIGHT - 13;
            if (!inGap) {
                obstacle(x, y);
            }
        }
    }
}

gv::Object* searcher(int x, int y) {
    auto* object = new gv::Object;
    object->setPosition(gv::Vector(static_cast<float>(x), static_cast<float>(y)));
    object->setSolidness(gv::SPECTRAL);
    return object;
}

// One search from the top-left corner to the bottom-right one, run to its end.
void BM_SearchAcrossWorld(benchmark::State& state) {
    buildWorld(static_cast<Layout>(state.range(0)));
    gv::Object* object = searcher(1, 1);
    long expansions = 0;
    size_t pathNodes = 0;
    for (auto _ : state) {
        gv::PathFind search(object, nullptr, {1, 1}, {WIDTH - 2, HEIGHT - 2});
        int result = gv::PathFind::SEARCHING;
        while (result == gv::PathFind::SEARCHING) {
            result = search.cycleOnce();
            expansions++;
        }
        pathNodes = search.getPath().getNodes().size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["expansions"] = benchmark::Counter(static_cast<double>(expansions) / state.iterations());
    state.counters["path_nodes"] = static_cast<double>(pathNodes);
    state.counters["per_expansion"] = benchmark::Counter(
        static_cast<double>(expansions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(state.range(0) == SCATTERED ? "300 scattered obstacles" : "7 walls with gaps");
}
BENCHMARK(BM_SearchAcrossWorld)->Arg(SCATTERED)->Arg(WALLS)->Unit(benchmark::kMillisecond);

// Eight objects spread over the left edge, each looking for the cell opposite on the right edge.
std::vector<gv::Object*> makeSearchers() {
    std::vector<gv::Object*> objects;
    for (int i = 0; i < SEARCHES; i++) {
        objects.push_back(searcher(1, 2 + i * (HEIGHT - 4) / SEARCHES));
    }
    return objects;
}

void startSearches(const std::vector<gv::Object*>& objects) {
    for (gv::Object* object : objects) {
        const gv::Vector from = object->getPosition();
        gv::PathManager::getInstance().findPath(object, gv::Vector(WIDTH - 2, HEIGHT - 1 - from.getY()));
    }
}

// One sweep: one expansion for each of eight searches.
void BM_SweepOfEightSearches(benchmark::State& state) {
    buildWorld(static_cast<Layout>(state.range(0)));
    const std::vector<gv::Object*> objects = makeSearchers();
    std::vector<gv::PathFind*> searches;
    const auto restart = [&] {
        startSearches(objects);
        searches.clear();
        for (gv::Object* object : objects) {
            searches.push_back(object->getPathSearch());
        }
    };
    restart();
    for (auto _ : state) {
        bool allRunning = true;
        for (gv::PathFind* search : searches) {
            allRunning &= search->cycleOnce() == gv::PathFind::SEARCHING;
        }
        if (!allRunning) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["per_expansion"] =
        benchmark::Counter(static_cast<double>(state.iterations() * SEARCHES),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (gv::Object* object : objects) {
        object->setPathSearch(nullptr);
    }
    state.SetLabel(state.range(0) == SCATTERED ? "300 scattered obstacles" : "7 walls with gaps");
}
BENCHMARK(BM_SweepOfEightSearches)->Arg(SCATTERED)->Arg(WALLS)->Unit(benchmark::kMicrosecond);

// Frames of the game loop: eight searches start together, then the path manager gets one cycle
// per frame with the given budget until every object has its path. One iteration is that whole
// run; the counters give the frames it took and the time of one frame's cycle.
void BM_FramesForEightSearches(benchmark::State& state) {
    buildWorld(WALLS);
    gv::PathManager& paths = gv::PathManager::getInstance();
    paths.startUp();
    const std::vector<gv::Object*> objects = makeSearchers();
    const int budget = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        startSearches(objects);
        while (paths.getSearchCount() > 0) {
            paths.cycle(budget);
            frames++;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("7 walls with gaps");
    paths.shutDown();
}
BENCHMARK(BM_FramesForEightSearches)
    ->ArgName("budget_ms")
    ->Arg(3)
    ->Arg(26)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
