#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/toolkit/DistanceMap.h"
#include "tests/toolkit/toolkitSupport.h"

namespace {

constexpr float UNREACHABLE = gv::DistanceMap::UNREACHABLE;

bool canStep(const gv::MapGrid& grid, gv::MapCell from, int dx, int dy) {
    const bool besideFree = grid.isWalkable({from.x + dx, from.y}) || grid.isWalkable({from.x, from.y + dy});
    return grid.isWalkable({from.x + dx, from.y + dy}) && (dx == 0 || dy == 0 || besideFree);
}

// The plain reference: every cell relaxed from its neighbours, sweep after sweep, until nothing
// changes (Bellman and Ford's way, slow and obviously right).
std::vector<float> reference(const gv::MapGrid& grid, const std::vector<gv::MapCell>& sources) {
    std::vector<float> values(static_cast<std::size_t>(grid.getWidth()) * grid.getHeight(), UNREACHABLE);
    for (const gv::MapCell& source : sources) {
        values[grid.indexOf(source)] = 0;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < grid.getHeight(); y++) {
            for (int x = 0; x < grid.getWidth(); x++) {
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        const gv::MapCell from{x - dx, y - dy};
                        if ((dx == 0 && dy == 0) || !grid.contains(from) || !canStep(grid, from, dx, dy)) {
                            continue;
                        }
                        const float cost = dx != 0 && dy != 0 ? gv::DistanceMap::DIAGONAL_COST : 1.0f;
                        const float through = values[grid.indexOf(from)] + cost;
                        if (through < values[grid.indexOf({x, y})] - 1e-4f) {
                            values[grid.indexOf({x, y})] = through;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return values;
}

TEST(DistanceMap, EqualsThePlainReferenceOnRandomGrids) {
    gv::Random random(31);
    for (int trial = 0; trial < 12; trial++) {
        const gv::MapGrid grid =
            tktest::scatteredGrid(random.between(5, 40), random.between(5, 30), 10 + 3 * trial, trial);
        std::vector<gv::MapCell> sources;
        const int count = trial % 3 == 0 ? 1 : random.between(2, 6);
        for (int i = 0; i < count; i++) {
            sources.push_back(
                {random.between(0, grid.getWidth() - 1), random.between(0, grid.getHeight() - 1)});
        }
        gv::DistanceMap map;
        map.compute(grid, sources);
        const std::vector<float> expected = reference(grid, sources);
        for (int y = 0; y < grid.getHeight(); y++) {
            for (int x = 0; x < grid.getWidth(); x++) {
                const float want = expected[grid.indexOf({x, y})];
                const float got = map.distance({x, y});
                if (want == UNREACHABLE) {
                    ASSERT_FALSE(map.isReachable({x, y})) << "trial " << trial << " at " << x << "," << y;
                } else {
                    ASSERT_NEAR(got, want, 1e-3f) << "trial " << trial << " at " << x << "," << y;
                }
            }
        }
    }
}

// The corner rule, the unreachable pocket and the cells off the grid, on a small fixture.
TEST(DistanceMap, StepRules) {
    // S is the source; a is reached diagonally past one wall, b lies diagonally between two walls
    // and cannot be reached, c is walled in.
    //   S#b##
    //   .a###
    //   #.#c#
    gv::MapGrid grid(5, 3);
    for (const gv::MapCell wall :
         {gv::MapCell{1, 0}, {2, 1}, {0, 2}, {2, 2}, {4, 2}, {3, 1}, {4, 1}, {3, 0}, {4, 0}}) {
        grid.setWall(wall);
    }
    gv::DistanceMap map;
    map.compute(grid, gv::MapCell{0, 0});
    EXPECT_FLOAT_EQ(map.distance({0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(map.distance({1, 1}), gv::DistanceMap::DIAGONAL_COST); // one side free
    EXPECT_FLOAT_EQ(map.distance({1, 2}), 1.0f + gv::DistanceMap::DIAGONAL_COST);
    // (2, 0) lies diagonally from (1, 1) with both (2, 1) and (1, 0) walls: unreachable.
    EXPECT_FALSE(map.isReachable({2, 0}));
    EXPECT_FALSE(map.isReachable({3, 2}));
    EXPECT_FALSE(map.isReachable({1, 0})); // a wall
    EXPECT_FALSE(map.isReachable({-1, 0}));
    EXPECT_FALSE(map.isReachable({5, 0}));
    // A bottom or a pocket gives the cell itself; elsewhere the way down.
    EXPECT_EQ(map.downhill(grid, {0, 0}), (gv::MapCell{0, 0}));
    EXPECT_EQ(map.downhill(grid, {2, 0}), (gv::MapCell{2, 0}));
    EXPECT_EQ(map.downhill(grid, {1, 2}), (gv::MapCell{0, 1}));
    EXPECT_EQ(map.downhill(grid, {1, 1}), (gv::MapCell{0, 0}));
}

// Walking downhill from any reachable cell reaches a source, each step lowering the distance by
// the cost of the step.
TEST(DistanceMap, DownhillLeadsToASource) {
    const gv::MapGrid grid = gv::generateCaves(50, 30, 5).grid;
    std::vector<gv::MapCell> sources;
    for (int y = 0; y < grid.getHeight() && sources.size() < 3; y += 7) {
        for (int x = 0; x < grid.getWidth(); x++) {
            if (grid.isWalkable({x, y})) {
                sources.push_back({x, y});
                break;
            }
        }
    }
    gv::DistanceMap map;
    map.compute(grid, sources);
    for (int y = 0; y < grid.getHeight(); y++) {
        for (int x = 0; x < grid.getWidth(); x++) {
            gv::MapCell at{x, y};
            if (!map.isReachable(at)) {
                continue;
            }
            for (int steps = 0; map.distance(at) > 0; steps++) {
                const gv::MapCell next = map.downhill(grid, at);
                ASSERT_NE(next, at) << x << "," << y;
                const float cost = next.x != at.x && next.y != at.y ? gv::DistanceMap::DIAGONAL_COST : 1.0f;
                ASSERT_NEAR(map.distance(at) - map.distance(next), cost, 1e-3f);
                at = next;
            }
        }
    }
}

// A creature on the flee map moves away from the sources: a walk downhill from near a source
// ends farther from every source than it started, and never steps closer to the nearest.
TEST(DistanceMap, FleeMapLeadsAway) {
    for (std::uint64_t seed : {3u, 8u}) {
        const gv::GeneratedMap generated = gv::generateRooms(70, 40, seed);
        const gv::MapGrid& grid = generated.grid;
        const gv::MapCell chaser = generated.rooms.front().centre();
        gv::DistanceMap toward;
        toward.compute(grid, chaser);
        const gv::DistanceMap flee = toward.makeFleeMap(grid);
        EXPECT_LT(flee.distance(chaser), -1.0f);
        for (const auto& room : generated.rooms) {
            gv::MapCell at = room.centre();
            const float start = toward.distance(at);
            for (int steps = 0; steps < 200; steps++) {
                const gv::MapCell next = flee.downhill(grid, at);
                if (next == at) {
                    break;
                }
                ASSERT_LT(flee.distance(next), flee.distance(at));
                at = next;
            }
            EXPECT_GE(toward.distance(at), start) << "seed " << seed;
        }
        // From right beside the chaser the walk gets well away.
        gv::MapCell at{chaser.x + 1, chaser.y};
        for (int steps = 0; steps < 200 && flee.downhill(grid, at) != at; steps++) {
            at = flee.downhill(grid, at);
        }
        EXPECT_GT(toward.distance(at), 10.0f) << "seed " << seed;
    }
}

} // namespace
