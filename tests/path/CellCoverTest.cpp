/*
 * Checks gv::forEachCoveredCell, which lists the grid cells on which a body would meet an
 * obstacle, under touching and overlapping contact. A fixed table gives hand-worked expected cells
 * for each contact. Seeded random boxes are then compared with two plain forms: trying every grid
 * cell with boxIntersectsBox for touching, and an interval formula for overlapping with a one-cell
 * body. Cells are compared as text, so the order in which they are reported matters as well as
 * which ones, and both plain forms list them row by row, y then x.
 */
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/path/cellCover.h"
#include "engine/world/geometry.h"

namespace {

using Cell = gv::PathFind::Cell;
using Cells = std::vector<Cell>;

// Six cells wide and four high, so x runs 0 to 5 and y 0 to 3; the table expects cells outside
// this range to be dropped.
const Cell GRID{6, 4};
// A body one cell large, centred on its position: what a map grid asks about.
const gv::Box CELL_SQUARE(gv::Vector(-0.5f, -0.5f), 1, 1);

// Cells come back in the order the callback receives them.
Cells covered(gv::Box obstacle, gv::Box body, gv::Contact contact, Cell size = GRID) {
    Cells cells;
    gv::forEachCoveredCell(obstacle, body, size, contact, [&cells](Cell cell) { cells.push_back(cell); });
    return cells;
}

// One string per list lets EXPECT_EQ print the whole list when the lists differ.
std::string describe(const Cells& cells) {
    std::string text;
    for (const Cell cell : cells) {
        text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    }
    return text;
}

gv::Box box(float x, float y, float width, float height) { return gv::Box(gv::Vector(x, y), width, height); }

struct CoverCase {
    const char* what;
    gv::Box obstacle;
    gv::Box body;
    Cells touching;
    Cells overlapping;
};

// A NaN corner must yield no cells for either contact.
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

const CoverCase kCovers[] = {
    {"a wall just short of its cell",
     box(1.5f, 0.5f, 0.99f, 0.99f),
     CELL_SQUARE,
     {{1, 0}, {2, 0}, {1, 1}, {2, 1}},
     {{2, 1}}},
    {"ends exactly on cell edges",
     box(0.5f, 0.5f, 2, 1),
     CELL_SQUARE,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}},
     {{1, 1}, {2, 1}}},
    {"small, inside one cell", box(0.6f, 0.6f, 0.2f, 0.2f), CELL_SQUARE, {{1, 1}}, {{1, 1}}},
    {"fractional, across two cells",
     box(1.2f, 0.7f, 0.6f, 0.6f),
     CELL_SQUARE,
     {{1, 1}, {2, 1}},
     {{1, 1}, {2, 1}}},
    {"a point on a cell centre", box(2, 2, 0, 0), CELL_SQUARE, {{2, 2}}, {}},
    {"a point on a cell corner", box(1.5f, 1.5f, 0, 0), CELL_SQUARE, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {}},
    {"clipped at the grid's corner",
     box(-3, -3, 4, 4),
     CELL_SQUARE,
     {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
     {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {"beyond the grid", box(40, 1, 2, 2), CELL_SQUARE, {}, {}},
    {"NaN corner", box(NOT_A_NUMBER, 1, 1, 1), CELL_SQUARE, {}, {}},
    {"a wide body meets it further away",
     box(4.5f, 1.5f, 1, 1),
     box(-1.5f, -0.5f, 3, 1),
     {{3, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {4, 3}, {5, 3}},
     {{4, 2}, {5, 2}}},
};

TEST(CellCover, CellsOfEachContactFollowTheTable) {
    for (const CoverCase& c : kCovers) {
        EXPECT_EQ(describe(covered(c.obstacle, c.body, gv::Contact::TOUCHING)), describe(c.touching))
            << c.what << ", touching";
        EXPECT_EQ(describe(covered(c.obstacle, c.body, gv::Contact::OVERLAPPING)), describe(c.overlapping))
            << c.what << ", overlapping";
    }
}

// A box on a quarter-cell lattice, now and then nudged off it, so that edges meet often.
gv::Box randomBox(std::mt19937& random) {
    std::uniform_int_distribution<int> quarter(-12, 36);
    std::uniform_int_distribution<int> size(0, 16);
    std::uniform_real_distribution<float> nudge(-0.01f, 0.01f);
    // About one box in four has its x moved by up to 0.01 off the lattice, so near misses are
    // tried as well as exact edge contacts; sizes of 0 give points and lines.
    const bool offLattice = random() % 4 == 0;
    const float x = quarter(random) / 4.0f + (offLattice ? nudge(random) : 0);
    const float y = quarter(random) / 4.0f;
    return box(x, y, size(random) / 4.0f, size(random) / 4.0f);
}

// Every cell of the grid tried one by one: the plain form of the touching rule.
Cells touchedOneByOne(gv::Box obstacle, gv::Box body) {
    Cells cells;
    for (int y = 0; y < GRID.y; y++) {
        for (int x = 0; x < GRID.x; x++) {
            gv::Box placed = body;
            // The body box is relative to its position, so moving its corner by (x, y) places it
            // on cell (x, y).
            placed.setCorner(body.getCorner() + gv::Vector(static_cast<float>(x), static_cast<float>(y)));
            if (gv::boxIntersectsBox(obstacle, placed)) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// The map grid's former closed form: the cells whose squares overlap the box by more than an edge.
Cells overlappedInClosedForm(gv::Box obstacle) {
    Cells cells;
    const auto span = [](float start, float extent, int size, int& first, int& last) {
        // For start 0.5 and extent 2: low = floor(0.0) + 1 = 1 and high = ceil(3.0) - 1 = 2,
        // giving cells 1 and 2, as the edges row of the table expects; an edge lying exactly on a
        // cell boundary does not claim the cell beyond it.
        const double low = std::floor(static_cast<double>(start) - 0.5) + 1;
        const double high = std::ceil(static_cast<double>(start) + extent + 0.5) - 1;
        first = static_cast<int>(std::max(low, 0.0));
        last = static_cast<int>(std::min(high, static_cast<double>(size) - 1));
        // A zero extent, or a NaN start (every comparison with NaN is false), gives no cells;
        // first <= last fails when clamping leaves nothing inside the grid.
        return extent > 0 && low <= high && first <= last;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    if (span(obstacle.getCorner().getX(), obstacle.getHorizontal(), GRID.x, left, right) &&
        span(obstacle.getCorner().getY(), obstacle.getVertical(), GRID.y, top, bottom)) {
        for (int y = top; y <= bottom; y++) {
            for (int x = left; x <= right; x++) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

TEST(CellCover, AgreesWithThePlainFormsOnRandomBoxes) {
    // The fixed seed gives the same 3000 rounds on every run, so a reported round can be replayed.
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; round++) {
        const gv::Box obstacle = randomBox(random);
        gv::Box body = randomBox(random);
        // The lattice corner range of -3 to 9 becomes -6 to 6 around the body's position.
        body.setCorner(body.getCorner() - gv::Vector(3, 3));
        EXPECT_EQ(describe(covered(obstacle, body, gv::Contact::TOUCHING)),
                  describe(touchedOneByOne(obstacle, body)))
            << "round " << round;
        // The closed form assumes a one-cell body centred on its position, so only CELL_SQUARE is
        // compared with it.
        EXPECT_EQ(describe(covered(obstacle, CELL_SQUARE, gv::Contact::OVERLAPPING)),
                  describe(overlappedInClosedForm(obstacle)))
            << "round " << round;
    }
}

} // namespace
