#include <gtest/gtest.h>
#include <libtcod.h>

#include <string>
#include <vector>

#include "engine/toolkit/FieldOfView.h"
#include "tests/toolkit/hardCases.h"
#include "tests/toolkit/toolkitSupport.h"

namespace {

struct Oracle {
    explicit Oracle(const gv::MapGrid& grid)
        : grid(grid), map(TCOD_map_new(grid.getWidth(), grid.getHeight())) {
        for (int y = 0; y < grid.getHeight(); y++) {
            for (int x = 0; x < grid.getWidth(); x++) {
                TCOD_map_set_properties(map, x, y, grid.isTransparent({x, y}), grid.isWalkable({x, y}));
            }
        }
    }
    ~Oracle() { TCOD_map_delete(map); }
    Oracle(const Oracle&) = delete;
    Oracle& operator=(const Oracle&) = delete;

    // libtcod's symmetric shadowcasting with walls lit.
    void compute(gv::MapCell origin, int radius) {
        TCOD_map_compute_fov(map, origin.x, origin.y, radius, true, FOV_SYMMETRIC_SHADOWCAST);
    }
    bool sees(gv::MapCell cell) const { return TCOD_map_is_in_fov(map, cell.x, cell.y); }

    const gv::MapGrid& grid;
    TCOD_Map* map;
};

bool onRim(gv::MapCell origin, gv::MapCell cell, int radius) {
    const int dx = cell.x - origin.x;
    const int dy = cell.y - origin.y;
    return radius > 0 && dx * dx + dy * dy == radius * radius;
}

// The cells where ours and libtcod's views differ, as "(x, y)" texts. libtcod leaves a cell at
// exactly the radius outside where the toolkit takes it in, so those are not compared.
std::vector<std::string> differences(const gv::MapGrid& grid, gv::MapCell origin, int radius) {
    gv::FieldOfView view;
    view.compute(grid, origin, radius);
    Oracle oracle(grid);
    oracle.compute(origin, radius);
    std::vector<std::string> cells;
    for (int y = 0; y < grid.getHeight(); y++) {
        for (int x = 0; x < grid.getWidth(); x++) {
            if (!onRim(origin, {x, y}, radius) && view.isVisible({x, y}) != oracle.sees({x, y})) {
                cells.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
            }
        }
    }
    return cells;
}

// On open ground, from the middle, the edges and the corners, with and without a radius: cell for
// cell the same, so the two agree on the radius, the quadrants and the grid's edges.
TEST(FieldOfViewOracle, EqualsLibtcodOnOpenGround) {
    const gv::MapGrid open(31, 23);
    for (const gv::MapCell origin : {gv::MapCell{15, 11}, {0, 0}, {30, 22}, {30, 0}, {7, 22}, {1, 13}}) {
        for (int radius : {0, 1, 2, 5, 8, 40}) {
            EXPECT_EQ(differences(open, origin, radius), std::vector<std::string>())
                << "from (" << origin.x << ", " << origin.y << ") radius " << radius;
        }
    }
}

// The drawn classic cases (pillars, straight and diagonal walls, corridors, the origin in a wall,
// the radius) are the same cell for cell.
TEST(FieldOfViewOracle, EqualsLibtcodOnTheHardCases) {
    for (const tktest::HardCase& c : tktest::kHardCases) {
        const tktest::Picture picture = tktest::parse(c.map);
        EXPECT_EQ(differences(picture.grid, picture.origin, c.radius), std::vector<std::string>()) << c.name;
    }
}

// On generated maps the two agree except where a sight line runs exactly along the edge between
// a wall and a floor: there the toolkit follows the published algorithm exactly, in whole-number
// fractions, and libtcod 1.18 differs in a few cells, not always symmetrically (see the next
// test). The share of such cells stays tiny.
TEST(FieldOfViewOracle, AgreesWithLibtcodOnGeneratedMapsBarExactGrazes) {
    std::size_t cells = 0;
    std::size_t differing = 0;
    for (const auto& [name, grid] : tktest::sampleGrids()) {
        gv::Random random(7);
        for (int trial = 0; trial < 12; trial++) {
            const gv::MapCell origin{random.between(0, grid.getWidth() - 1),
                                     random.between(0, grid.getHeight() - 1)};
            for (int radius : {0, 5, 8, 13}) {
                differing += differences(grid, origin, radius).size();
                cells += static_cast<std::size_t>(grid.getWidth()) * grid.getHeight();
            }
        }
    }
    EXPECT_LT(static_cast<double>(differing) / cells, 0.002) << differing << " of " << cells;
}

// A pair of cells on a generated cave map where libtcod 1.18 lets one see the other but not back;
// the toolkit's view is symmetric there.
TEST(FieldOfViewOracle, SymmetricWhereLibtcodIsNot) {
    const gv::MapGrid grid = gv::generateCaves(60, 40, 1).grid;
    const gv::MapCell a{33, 36};
    const gv::MapCell b{55, 23};
    Oracle oracle(grid);
    oracle.compute(a, 0);
    const bool libtcodAB = oracle.sees(b);
    oracle.compute(b, 0);
    const bool libtcodBA = oracle.sees(a);
    gv::FieldOfView fromA;
    gv::FieldOfView fromB;
    fromA.compute(grid, a);
    fromB.compute(grid, b);
    EXPECT_NE(libtcodAB, libtcodBA) << "libtcod has become symmetric here: this test can compare all cells";
    EXPECT_EQ(fromA.isVisible(b), fromB.isVisible(a));
}

} // namespace
