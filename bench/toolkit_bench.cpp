// The toolkit beside libtcod, in one run: field of view (radius 8 and unlimited) and distance maps
// on the dungeon's own 256 x 96 map and on a generated 1000 x 1000 map, a million samples of 2-D
// noise and of 6-octave fBm, and the map generators' own figures. Run from the repository root (it
// reads data/Sprites/map-final.txt), from a Release build, with repetitions for the minimum and
// median:
//
//     build-release/toolkit_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <libtcod.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Frame.h"
#include "engine/toolkit/DistanceMap.h"
#include "engine/toolkit/FieldOfView.h"
#include "engine/toolkit/GradientNoise.h"
#include "engine/toolkit/Random.h"
#include "engine/toolkit/gridFilling.h"
#include "engine/toolkit/mapGeneration.h"

namespace {

// Walkable starting cells each scene gathers; field of view and libtcod Dijkstra cycle through
// them in turn, and the toolkit's distance map draws its sources from them.
constexpr int ORIGINS = 64;
// Points evaluated per BM_Noise iteration, laid out by samplePoint and sampleRow as 1000 columns
// by 1000 rows.
constexpr int NOISE_SAMPLES = 1000000;
constexpr int OCTAVES = 6;

// The dungeon's map: every character but the blank is a wall.
gv::MapGrid dungeonGrid() {
    // A relative path, so the working directory must be the repository root; if the file cannot be
    // opened, getline fails at once, text stays empty and an empty grid comes back.
    std::ifstream file("data/Sprites/map-final.txt");
    std::string line;
    std::string text;
    bool body = false;
    while (std::getline(file, line)) {
        // Reading stops at the end marker or once 256 x 96 characters are gathered, so any rows
        // past the 96th are never read.
        if (line == "</BODY>" || text.size() == 256u * 96u) {
            break; // the rows end with the frame's end marker
        }
        if (body) {
            // Each row is padded with blanks or cut to exactly 256 columns so the text fills row
            // by row: a 10-character row gets 246 blanks, a 300-character one loses its last 44.
            line.resize(256, ' ');
            text += line;
        }
        // Set after the row is handled, so the "<BODY>" line itself is never taken as a row.
        body = body || line == "<BODY>";
    }
    // Fewer than 96 rows, or no "<BODY>" line, gives an empty grid, which scene() turns into an
    // exit because it finds no origin.
    if (text.size() != 256u * 96u) {
        return gv::MapGrid();
    }
    std::string walls;
    // Every printable ASCII character from '!' (33) to '~' (126), that is every printable one but
    // the blank.
    for (int c = 33; c < 127; c++) {
        walls += static_cast<char>(c);
    }
    return gv::gridFromFrame(gv::Frame(256, 96, text), walls);
}

enum MapKind { DUNGEON, GENERATED };
const char* const MAP_NAMES[] = {"256x96 dungeon", "1000x1000 rooms"};

struct Scene {
    gv::MapGrid grid;
    std::vector<gv::MapCell> origins;
    TCOD_Map* tcod = nullptr;
};

// The scene for `kind`, made on first use; the program stops if the dungeon's map cannot be read.
Scene& scene(MapKind kind) {
    // Static, so each map is read or generated and copied into libtcod once per process and shared
    // by all the benchmarks below.
    static Scene scenes[2];
    Scene& s = scenes[kind];
    // tcod is set last in the build, so a non-null pointer marks a finished scene.
    if (s.tcod) {
        return s;
    }
    // The generated map always uses seed 1, so every run times the same rooms.
    s.grid = kind == DUNGEON ? dungeonGrid() : gv::generateRooms(1000, 1000, 1).grid;
    // A fixed seed gives the same origins on every run, so all algorithms are timed from the same
    // cells.
    gv::Random random(99);
    // Cells are drawn until 64 walkable ones are found, repeats allowed; the width check keeps an
    // empty grid from looping here.
    while (s.origins.size() < ORIGINS && s.grid.getWidth() > 0) {
        const gv::MapCell cell{random.between(0, s.grid.getWidth() - 1),
                               random.between(0, s.grid.getHeight() - 1)};
        if (s.grid.isWalkable(cell)) {
            s.origins.push_back(cell);
        }
    }
    if (s.origins.empty()) {
        std::fprintf(stderr, "Cannot read data/Sprites/map-final.txt: run from the repository root\n");
        std::exit(1);
    }
    // Copies each cell's transparency and walkability into libtcod's map so both libraries see the
    // same walls.
    s.tcod = TCOD_map_new(s.grid.getWidth(), s.grid.getHeight());
    for (int y = 0; y < s.grid.getHeight(); y++) {
        for (int x = 0; x < s.grid.getWidth(); x++) {
            TCOD_map_set_properties(s.tcod, x, y, s.grid.isTransparent({x, y}), s.grid.isWalkable({x, y}));
        }
    }
    return s;
}

// Added as a "min" aggregate beside the library's mean, median and standard deviation across
// repetitions.
double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// Arguments: map kind, radius (0 unlimited), algorithm (-1 the toolkit's symmetric, -2 its ray
// caster, else a libtcod algorithm).
void BM_FieldOfView(benchmark::State& state) {
    // range(0) indexes both the scene table and MAP_NAMES, so it must be DUNGEON or GENERATED.
    Scene& s = scene(static_cast<MapKind>(state.range(0)));
    const int radius = static_cast<int>(state.range(1));
    const int algorithm = static_cast<int>(state.range(2));
    gv::FieldOfView view;
    // Advancing once per iteration makes successive iterations start from different origins,
    // wrapping after 64.
    std::size_t next = 0;
    for (auto _ : state) {
        const gv::MapCell origin = s.origins[next++ % s.origins.size()];
        if (algorithm < 0) {
            view.compute(s.grid, origin, radius,
                         algorithm == -1 ? gv::FieldOfView::SYMMETRIC_SHADOWCAST : gv::FieldOfView::RAY_CAST);
            // Reading one result and passing it to DoNotOptimize keeps the compiler from dropping
            // the computation.
            benchmark::DoNotOptimize(view.isVisible(origin));
        } else {
            // The true argument asks libtcod to light the walls that bound the view.
            TCOD_map_compute_fov(s.tcod, origin.x, origin.y, radius, true,
                                 static_cast<TCOD_fov_algorithm_t>(algorithm));
            benchmark::DoNotOptimize(TCOD_map_is_in_fov(s.tcod, origin.x, origin.y));
        }
    }
    const char* names[] = {"libtcod basic", "libtcod diamond", "libtcod shadow", "libtcod permissive-0"};
    // Algorithms not matched by name index names, clamped to its last entry at 3.
    std::string label = algorithm == -1                         ? "ours symmetric"
                        : algorithm == -2                       ? "ours ray cast"
                        : algorithm == FOV_SYMMETRIC_SHADOWCAST ? "libtcod symmetric"
                        : algorithm == FOV_RESTRICTIVE          ? "libtcod restrictive"
                                                                : names[std::min(algorithm, 3)];
    // For example "256x96 dungeon, radius 8, ours symmetric"; radius 0 reads "unlimited".
    state.SetLabel(std::string(MAP_NAMES[state.range(0)]) + ", radius " +
                   (radius > 0 ? std::to_string(radius) : std::string("unlimited")) + ", " + label);
}

// Two maps times two radii times eight algorithms: 32 runs, the toolkit's two first for each map
// and radius.
void fieldOfViewArguments(benchmark::internal::Benchmark* bench) {
    for (int map : {DUNGEON, GENERATED}) {
        for (int radius : {8, 0}) {
            for (int algorithm :
                 {-1, -2, static_cast<int>(FOV_SYMMETRIC_SHADOWCAST), static_cast<int>(FOV_BASIC),
                  static_cast<int>(FOV_DIAMOND), static_cast<int>(FOV_SHADOW),
                  static_cast<int>(FOV_PERMISSIVE_0), static_cast<int>(FOV_RESTRICTIVE)}) {
                bench->Args({map, radius, algorithm});
            }
        }
    }
}
BENCHMARK(BM_FieldOfView)
    ->Apply(fieldOfViewArguments)
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMicrosecond);

// Arguments: map kind, number of sources, 1 for libtcod (whose Dijkstra takes one root).
void BM_DistanceMap(benchmark::State& state) {
    Scene& s = scene(static_cast<MapKind>(state.range(0)));
    const auto sources = static_cast<std::size_t>(state.range(1));
    const bool libtcod = state.range(2) != 0;
    gv::DistanceMap map;
    // Built once, outside the timing loop, with the toolkit's diagonal cost so both sides price
    // diagonal steps alike; left null when the toolkit is timed.
    TCOD_dijkstra_t dijkstra = libtcod ? TCOD_dijkstra_new(s.tcod, gv::DistanceMap::DIAGONAL_COST) : nullptr;
    std::size_t next = 0;
    for (auto _ : state) {
        if (libtcod) {
            const gv::MapCell root = s.origins[next++ % s.origins.size()];
            TCOD_dijkstra_compute(dijkstra, root.x, root.y);
            // The distance at (1,1) is read only to keep the computation from being dropped.
            benchmark::DoNotOptimize(TCOD_dijkstra_get_distance(dijkstra, 1, 1));
        } else {
            // Building the list of sources happens inside the timed loop and counts toward the
            // toolkit's time.
            std::vector<gv::MapCell> from;
            // Seeded with the iteration count, so each iteration draws a different but repeatable
            // set; 100 sources drawn from 64 origins must repeat some cells.
            gv::Random random(next++);
            while (from.size() < sources) {
                from.push_back(s.origins[random.below(ORIGINS)]);
            }
            map.compute(s.grid, from);
            benchmark::DoNotOptimize(map.distance({1, 1}));
        }
    }
    // Null when the toolkit was timed, so only a created Dijkstra is deleted.
    if (dijkstra) {
        TCOD_dijkstra_delete(dijkstra);
    }
    state.SetLabel(std::string(MAP_NAMES[state.range(0)]) + ", " + std::to_string(sources) + " source(s), " +
                   (libtcod ? "libtcod Dijkstra" : "ours"));
}
// One and 100 sources for the toolkit on each map, and libtcod's single root for comparison.
BENCHMARK(BM_DistanceMap)
    ->Args({DUNGEON, 1, 0})
    ->Args({DUNGEON, 100, 0})
    ->Args({DUNGEON, 1, 1})
    ->Args({GENERATED, 1, 0})
    ->Args({GENERATED, 100, 0})
    ->Args({GENERATED, 1, 1})
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);

// Column i % 1000 times 0.0371 and row i / 1000 times 0.0419: i = 1234 gives x = 234 x 0.0371 ≈
// 8.68 and y = 0.0419; x runs up to about 37.06, y up to about 41.86.
float samplePoint(int i) { return static_cast<float>(i % 1000) * 0.0371f; }
float sampleRow(int i) { return static_cast<float>(i / 1000) * 0.0419f; }

// Argument: 0 for the toolkit, 1 for libtcod's Perlin noise; the second, octaves (1 plain noise).
void BM_Noise(benchmark::State& state) {
    const bool libtcod = state.range(0) != 0;
    const int octaves = static_cast<int>(state.range(1));
    // Both generators get seed 1 and are built outside the timing loop.
    const gv::GradientNoise ours(1);
    TCOD_Random* random = TCOD_random_new_from_seed(TCOD_RNG_MT, 1);
    // Two dimensions with libtcod's default Hurst and lacunarity.
    TCOD_Noise* theirs = TCOD_noise_new(2, TCOD_NOISE_DEFAULT_HURST, TCOD_NOISE_DEFAULT_LACUNARITY, random);
    for (auto _ : state) {
        // Summing every sample and passing the total to DoNotOptimize keeps all million calls from
        // being dropped.
        float sum = 0;
        for (int i = 0; i < NOISE_SAMPLES; i++) {
            float point[2] = {samplePoint(i), sampleRow(i)};
            if (libtcod) {
                // libtcod takes the octave count as a float.
                sum += octaves == 1 ? TCOD_noise_get_ex(theirs, point, TCOD_NOISE_PERLIN)
                                    : TCOD_noise_get_fbm_ex(theirs, point, static_cast<float>(octaves),
                                                            TCOD_NOISE_PERLIN);
            } else {
                sum += octaves == 1 ? ours.noise(point[0], point[1]) : ours.fbm(point[0], point[1], octaves);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // The noise is deleted before the random generator it was made with.
    TCOD_noise_delete(theirs);
    TCOD_random_delete(random);
    state.SetLabel(std::string("1000000 samples, ") + (octaves == 1 ? "2-D noise, " : "6-octave fBm, ") +
                   (libtcod ? "libtcod Perlin" : "ours"));
}
BENCHMARK(BM_Noise)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, OCTAVES})
    ->Args({1, OCTAVES})
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);

// Arguments: 0 rooms or 1 caves, width, height.
void BM_Generate(benchmark::State& state) {
    const bool caves = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    // Starts at 1 and grows each iteration, so every map differs yet a run repeats exactly.
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const gv::GeneratedMap map =
            caves ? gv::generateCaves(width, height, seed++) : gv::generateRooms(width, height, seed++);
        // One cell is read only to keep the generated map from being optimized away.
        benchmark::DoNotOptimize(map.grid.isWalkable({1, 1}));
    }
    state.SetLabel(std::string(caves ? "caves " : "rooms ") + std::to_string(width) + "x" +
                   std::to_string(height));
}
BENCHMARK(BM_Generate)
    ->Args({0, 256, 96})
    ->Args({1, 256, 96})
    ->Args({0, 1000, 1000})
    ->Args({1, 1000, 1000})
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which parses the command-line flags and runs every registered benchmark.
BENCHMARK_MAIN();
