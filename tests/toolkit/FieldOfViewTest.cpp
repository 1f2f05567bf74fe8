#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/toolkit/FieldOfView.h"
#include "engine/toolkit/Random.h"
#include "tests/toolkit/hardCases.h"
#include "tests/toolkit/toolkitSupport.h"

namespace {

// What is seen, drawn like the map with unseen cells blank.
std::vector<std::string> seen(const tktest::Picture& picture, int radius,
                              gv::FieldOfView::Algorithm algorithm) {
    gv::FieldOfView view;
    view.compute(picture.grid, picture.origin, radius, algorithm);
    std::vector<std::string> rows;
    for (int y = 0; y < picture.grid.getHeight(); y++) {
        std::string row;
        for (int x = 0; x < picture.grid.getWidth(); x++) {
            row += !view.isVisible({x, y}) ? ' ' : picture.grid.isTransparent({x, y}) ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(FieldOfView, HardCases) {
    for (const tktest::HardCase& c : tktest::kHardCases) {
        const tktest::Picture picture = tktest::parse(c.map);
        const std::vector<std::string> actual =
            seen(picture, c.radius, gv::FieldOfView::SYMMETRIC_SHADOWCAST);
        std::string drawn;
        for (const std::string& row : actual) {
            drawn += "\n|" + row + "|";
        }
        EXPECT_EQ(actual, c.expected) << c.name << drawn;
    }
}

// A sees B exactly when B sees A, over the floor cells of generated maps and random scatter.
TEST(FieldOfView, SymmetricOverGeneratedMaps) {
    for (const auto& [name, grid] : tktest::sampleGrids()) {
        gv::Random random(13);
        std::vector<gv::MapCell> floors;
        for (int y = 0; y < grid.getHeight(); y++) {
            for (int x = 0; x < grid.getWidth(); x++) {
                if (grid.isTransparent({x, y})) {
                    floors.push_back({x, y});
                }
            }
        }
        std::vector<gv::FieldOfView> views(40);
        std::vector<gv::MapCell> origins;
        for (gv::FieldOfView& view : views) {
            origins.push_back(floors[random.below(static_cast<std::uint32_t>(floors.size()))]);
            view.compute(grid, origins.back(), 10);
        }
        for (std::size_t a = 0; a < views.size(); a++) {
            for (std::size_t b = 0; b < views.size(); b++) {
                ASSERT_EQ(views[a].isVisible(origins[b]), views[b].isVisible(origins[a]))
                    << name << ": (" << origins[a].x << ", " << origins[a].y << ") and (" << origins[b].x
                    << ", " << origins[b].y << ")";
            }
        }
    }
}

// The ray caster sees open ground as the disc of the radius, and stops at the first wall of each
// ray, lighting it: a corridor's floor and its far end, a pillar but not the cells behind it.
TEST(FieldOfView, RayCastSeesOpenGroundAndStopsAtWalls) {
    const tktest::Picture circle = tktest::parse(tktest::kHardCases[6].map);
    EXPECT_EQ(seen(circle, 3, gv::FieldOfView::RAY_CAST), tktest::kHardCases[6].expected);
    const std::vector<std::string> corridor =
        seen(tktest::parse(tktest::kHardCases[3].map), 0, gv::FieldOfView::RAY_CAST);
    EXPECT_EQ(corridor[1], "#.......#");
    const std::vector<std::string> pillar =
        seen(tktest::parse(tktest::kHardCases[0].map), 0, gv::FieldOfView::RAY_CAST);
    EXPECT_EQ(pillar[3][5], '#');
    EXPECT_EQ(pillar[2][5], ' ');
    EXPECT_EQ(pillar[1][5], ' ');
}

TEST(FieldOfView, OriginOffTheGridSeesNothing) {
    const gv::MapGrid grid(5, 5);
    gv::FieldOfView view;
    view.compute(grid, {2, 2});
    EXPECT_TRUE(view.isVisible({0, 0}));
    view.compute(grid, {5, 2});
    for (int y = 0; y < 5; y++) {
        for (int x = 0; x < 5; x++) {
            EXPECT_FALSE(view.isVisible({x, y}));
        }
    }
    EXPECT_FALSE(view.isVisible({-1, 0}));
}

} // namespace
