// One A* search from corner to corner of the game's 256 by 96 world, beside the same search by
// libtcod on the same grid, in the same process and the same iteration: with 300 random blocks of 1-6 by 1-6
// cells (one HARD object per blocked cell), with 300 single-cell obstacles, and on an empty grid. Both paths
// must cost the same; a difference fails the benchmark.

#include <benchmark/benchmark.h>
#include <libtcod.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

#include "engine/path/PathFind.h"
#include "engine/world/Box.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

namespace {

constexpr int WIDTH = 256;
constexpr int HEIGHT = 96;
constexpr int OBSTACLES = 300;
constexpr int MAX_BLOCK = 6;
constexpr float DIAGONAL = 1.41421356f;
enum Scenario { BLOCKS, SINGLES, EMPTY };
const char* const SCENARIO_NAMES[] = {"300 blocks of 1-6 x 1-6", "300 single cells", "empty"};

// Blocked cells, row after row; the start and goal corners stay free.
std::vector<bool> makeGrid(Scenario scenario) {
    std::vector<bool> blocked(WIDTH * HEIGHT, false);
    std::mt19937 dice(42);
    const auto below = [&dice](int n) { return static_cast<int>(dice() % static_cast<std::uint32_t>(n)); };
    for (int i = 0; scenario != EMPTY && i < OBSTACLES; i++) {
        const int x = below(WIDTH);
        const int y = below(HEIGHT);
        const int w = scenario == BLOCKS ? 1 + below(MAX_BLOCK) : 1;
        const int h = scenario == BLOCKS ? 1 + below(MAX_BLOCK) : 1;
        for (int dy = 0; dy < h && y + dy < HEIGHT; dy++) {
            for (int dx = 0; dx < w && x + dx < WIDTH; dx++) {
                blocked[(y + dy) * WIDTH + x + dx] = true;
            }
        }
    }
    blocked[0] = false;
    blocked[WIDTH * HEIGHT - 1] = false;
    return blocked;
}

double pathCost(const std::vector<gv::Vector>& nodes) {
    double cost = 0;
    for (size_t i = 1; i < nodes.size(); i++) {
        const bool diagonal =
            nodes[i].getX() != nodes[i - 1].getX() && nodes[i].getY() != nodes[i - 1].getY();
        cost += diagonal ? DIAGONAL : 1;
    }
    return cost;
}

// CPU time of this thread in milliseconds.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The engine's search in a world with one HARD object on every blocked cell. Gives the path's
// cost, -1 when there is none.
class EngineSearch {
public:
    explicit EngineSearch(const std::vector<bool>& blocked) {
        gv::WorldManager& world = gv::WorldManager::getInstance();
        world.shutDown();
        world.startUp();
        world.setBoundary(gv::Box(gv::Vector(0, 0), WIDTH, HEIGHT));
        for (int i = 0; i < WIDTH * HEIGHT; i++) {
            if (blocked[i]) {
                (new gv::Object)
                    ->setPosition(gv::Vector(static_cast<float>(i % WIDTH), static_cast<float>(i / WIDTH)));
                cells++;
            }
        }
        searcher_ = new gv::Object;
        searcher_->setPosition(gv::Vector(0, 0));
    }
    ~EngineSearch() { gv::WorldManager::getInstance().shutDown(); }

    double run() {
        gv::PathFind search(searcher_, nullptr, {0, 0}, {WIDTH - 1, HEIGHT - 1});
        int result = gv::PathFind::SEARCHING;
        expansions = 0;
        while (result == gv::PathFind::SEARCHING) {
            result = search.cycleOnce();
            expansions++;
        }
        return result == gv::PathFind::FOUND ? pathCost(search.getPath().getNodes()) : -1;
    }

    int cells = 0;
    long expansions = 0;

private:
    gv::Object* searcher_ = nullptr;
};

// libtcod's search on the same grid.
class PeerSearch {
public:
    explicit PeerSearch(const std::vector<bool>& blocked) : map_(TCOD_map_new(WIDTH, HEIGHT)) {
        for (int i = 0; i < WIDTH * HEIGHT; i++) {
            TCOD_map_set_properties(map_, i % WIDTH, i / WIDTH, true, !blocked[i]);
        }
    }
    ~PeerSearch() { TCOD_map_delete(map_); }

    double run() {
        TCOD_path_t path = TCOD_path_new_using_map(map_, DIAGONAL);
        const bool found = TCOD_path_compute(path, 0, 0, WIDTH - 1, HEIGHT - 1);
        std::vector<gv::Vector> nodes{gv::Vector(0, 0)};
        for (int i = 0; found && i < TCOD_path_size(path); i++) {
            int x = 0;
            int y = 0;
            TCOD_path_get(path, i, &x, &y);
            nodes.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
        TCOD_path_delete(path);
        return found ? pathCost(nodes) : -1;
    }

private:
    TCOD_Map* map_;
};

// Each iteration runs the engine's search and then libtcod's, so that both meet the same load
// on a shared machine; the counters give the CPU time of each per search and their ratio.
void BM_CornerToCorner(benchmark::State& state) {
    const auto scenario = static_cast<Scenario>(state.range(0));
    const std::vector<bool> blocked = makeGrid(scenario);
    EngineSearch engine(blocked);
    PeerSearch peer(blocked);
    double engineTime = 0;
    double peerTime = 0;
    for (auto _ : state) {
        const double start = cpuMilliseconds();
        const double engineCost = engine.run();
        const double middle = cpuMilliseconds();
        const double peerCost = peer.run();
        peerTime += cpuMilliseconds() - middle;
        engineTime += middle - start;
        if (std::fabs(engineCost - peerCost) > 1e-3) {
            state.SkipWithError("the engine's path and libtcod's differ in cost");
            break;
        }
        state.counters["path_cost"] = engineCost;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineTime / iterations;
    state.counters["libtcod_ms"] = peerTime / iterations;
    state.counters["engine_per_libtcod"] = engineTime / peerTime;
    state.counters["blocked_cells"] = engine.cells;
    state.counters["expansions"] = static_cast<double>(engine.expansions);
    state.SetLabel(SCENARIO_NAMES[scenario]);
}
BENCHMARK(BM_CornerToCorner)
    ->ArgName("scenario")
    ->Arg(BLOCKS)
    ->Arg(SINGLES)
    ->Arg(EMPTY)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
