// Searches on seeded random maps against the paths recorded in recordedPaths.txt: the node list,
// the result and the number of expansions each search took must stay exactly as recorded.
// Setting GV_RECORD_PATHS writes the file afresh instead of comparing (only ever from a build
// whose searches are known to be right).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/path/PathFind.h"
#include "engine/world/Object.h"
#include "tests/path/pathTestSupport.h"
#include "tests/world/worldTestSupport.h"

using gv::PathFind;
using gv::Vector;
using pathtest::at;

namespace {

const char* const RECORD_FILE = "../tests/path/recordedPaths.txt";

// One random map and search. Counts are of objects placed; every size is in cells.
struct MapCase {
    std::uint32_t seed;
    int width;
    int height;
    int singles;  // HARD one-cell obstacles
    int blocks;   // rectangles of 1-6 by 1-6 cells, one HARD object per cell
    int walls;    // long HARD objects with one box each, across the map with a gap
    int odd;      // HARD objects of random boxes at fractional positions
    int passable; // SOFT and SPECTRAL objects, which never block
    bool bigSearcher;
    bool target;    // search for an object standing on the goal
    int movesEvery; // move an obstacle after this many expansions (0: the world stands still)
};

const MapCase CASES[] = {
    {1, 20, 12, 0, 0, 0, 0, 0, false, false, 0},        {2, 20, 12, 30, 0, 0, 0, 10, false, false, 0},
    {3, 40, 20, 60, 6, 0, 0, 10, false, false, 0},      {4, 40, 20, 0, 12, 2, 0, 0, false, false, 0},
    {5, 40, 20, 20, 4, 3, 10, 5, true, false, 0},       {6, 64, 32, 120, 20, 0, 0, 20, false, false, 0},
    {7, 64, 32, 40, 10, 4, 15, 10, false, true, 0},     {8, 64, 32, 40, 10, 4, 15, 10, true, true, 0},
    {9, 30, 30, 200, 0, 0, 0, 0, false, false, 0},      {10, 30, 30, 0, 30, 0, 0, 0, false, false, 0},
    {11, 48, 24, 30, 8, 2, 6, 8, false, false, 3},      {12, 48, 24, 30, 8, 2, 6, 8, true, true, 5},
    {13, 16, 16, 0, 0, 6, 0, 0, false, false, 0},       {14, 80, 24, 80, 15, 3, 10, 10, false, false, 0},
    {15, 80, 24, 80, 15, 3, 10, 10, false, true, 0},    {16, 24, 24, 0, 0, 0, 30, 0, true, false, 0},
    {17, 50, 30, 300, 0, 0, 0, 0, false, false, 0},     {18, 50, 30, 0, 0, 0, 0, 40, false, false, 2},
    {19, 36, 18, 10, 25, 0, 0, 0, false, true, 0},      {20, 36, 18, 10, 25, 0, 0, 0, true, false, 7},
    {21, 128, 48, 100, 60, 3, 20, 20, false, false, 0}, {22, 128, 48, 100, 60, 3, 20, 20, true, true, 4},
    {23, 256, 96, 0, 300, 0, 0, 0, false, false, 0},    {24, 256, 96, 300, 0, 0, 0, 0, false, false, 11},
};

// Deterministic on every platform, unlike the standard distributions.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    float fraction() { return static_cast<float>(below(1000)) / 1000.0f; }

private:
    std::mt19937 engine_;
};

gv::Object* place(Vector position, gv::Solidness solidness = gv::HARD) {
    auto* object = new gv::Object;
    object->setPosition(position);
    object->setSolidness(solidness);
    return object;
}

class RecordedPathTest : public worldtest::WorldTest {
protected:
    // Builds the case's map and gives the search's outcome as one line.
    std::string run(const MapCase& c) {
        world.shutDown();
        EXPECT_EQ(world.startUp(), 0);
        pathtest::setGrid(static_cast<float>(c.width), static_cast<float>(c.height));
        Dice dice(c.seed);
        const auto cell = [&] { return at(dice.below(c.width), dice.below(c.height)); };
        std::vector<gv::Object*> obstacles;
        for (int i = 0; i < c.singles; i++) {
            obstacles.push_back(place(cell()));
        }
        for (int i = 0; i < c.blocks; i++) {
            const Vector corner = cell();
            const int w = 1 + dice.below(6);
            const int h = 1 + dice.below(6);
            for (int y = 0; y < h; y++) {
                for (int x = 0; x < w; x++) {
                    obstacles.push_back(place(corner + at(x, y)));
                }
            }
        }
        for (int i = 0; i < c.walls; i++) {
            const bool across = dice.below(2) == 0;
            const int length = across ? c.height : c.width;
            const int gap = dice.below(length - 2);
            const int line = dice.below(across ? c.width : c.height);
            // Two pieces with a gap of two cells between them.
            for (const auto& [from, to] :
                 {std::pair<int, int>{0, gap}, std::pair<int, int>{gap + 2, length}}) {
                if (to <= from) {
                    continue;
                }
                const float span = static_cast<float>(to - from) - 0.02f;
                gv::Object* wall = place(across ? at(line, from) : at(from, line));
                wall->setBox(across ? gv::Box(Vector(-0.5f, -0.5f), 0.99f, span)
                                    : gv::Box(Vector(-0.5f, -0.5f), span, 0.99f));
                obstacles.push_back(wall);
            }
        }
        for (int i = 0; i < c.odd; i++) {
            gv::Object* object = place(cell() + Vector(dice.fraction(), dice.fraction()));
            object->setBox(gv::Box(Vector(-dice.fraction(), -dice.fraction()), 0.2f + 2 * dice.fraction(),
                                   0.2f + 2 * dice.fraction()));
            obstacles.push_back(object);
        }
        for (int i = 0; i < c.passable; i++) {
            place(cell(), dice.below(2) == 0 ? gv::SOFT : gv::SPECTRAL);
        }
        const Vector start = cell();
        const Vector goal = cell();
        gv::Object* searcher = place(start);
        if (c.bigSearcher) {
            searcher->setBox(gv::Box(Vector(-1.0f, -0.8f), 1.6f, 1.5f));
        }
        gv::Object* target = nullptr;
        if (c.target) {
            target = place(goal);
            target->setBox(gv::Box(Vector(-1.5f, -0.5f), 2.5f, 1.2f));
        }
        const PathFind::Cell from = PathFind::cellOf(start);
        const PathFind::Cell to = PathFind::cellOf(goal);
        PathFind search(searcher, target, from, to);
        int result = PathFind::SEARCHING;
        int expansions = 0;
        while (result == PathFind::SEARCHING) {
            result = search.cycleOnce();
            expansions++;
            if (c.movesEvery > 0 && expansions % c.movesEvery == 0 && !obstacles.empty()) {
                obstacles[dice.below(static_cast<int>(obstacles.size()))]->setPosition(cell());
            }
        }
        std::ostringstream line;
        line << "case " << c.seed << " from " << from.x << "," << from.y << " to " << to.x << "," << to.y
             << " result " << result << " expansions " << expansions << " path";
        for (const Vector& node : search.getPath().getNodes()) {
            line << " " << node.getX() << "," << node.getY();
        }
        return line.str();
    }
};

std::vector<std::string> readLines(const char* name) {
    std::ifstream file(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(RecordedPathTest, SearchesFindTheRecordedPaths) {
    std::vector<std::string> outcomes;
    for (const MapCase& c : CASES) {
        outcomes.push_back(run(c));
    }
    if (std::getenv("GV_RECORD_PATHS")) {
        std::ofstream file(RECORD_FILE);
        for (const std::string& outcome : outcomes) {
            file << outcome << "\n";
        }
        GTEST_SKIP() << "recorded " << outcomes.size() << " searches in " << RECORD_FILE;
    }
    const std::vector<std::string> recorded = readLines(RECORD_FILE);
    ASSERT_EQ(recorded.size(), outcomes.size()) << "cannot read " << RECORD_FILE;
    for (size_t i = 0; i < outcomes.size(); i++) {
        EXPECT_EQ(outcomes[i], recorded[i]);
    }
}

} // namespace
