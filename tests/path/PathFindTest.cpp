#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/path/PathFind.h"
#include "engine/world/Object.h"
#include "tests/path/pathTestSupport.h"
#include "tests/world/worldTestSupport.h"

using gv::PathFind;
using gv::Vector;
using pathtest::at;
using pathtest::CELL_BOX;
using pathtest::nodesOf;
using worldtest::Probe;

namespace {

const gv::Box DEFAULT_BOX(Vector(-0.5f, -0.5f), 0.99f, 0.99f);

std::string describe(const std::vector<Vector>& nodes) {
    std::string text;
    for (const Vector& node : nodes) {
        text += "(" + std::to_string(static_cast<int>(node.getX())) + "," +
                std::to_string(static_cast<int>(node.getY())) + ")";
    }
    return text;
}

// A started 10 by 10 world in which the test places walls and one searching object.
class PathFindTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        pathtest::setGrid(10, 10);
    }

    // Empties the world for the next row of a table.
    void freshWorld(float width, float height) {
        world.shutDown();
        ASSERT_EQ(world.startUp(), 0);
        pathtest::setGrid(width, height);
    }

    static Probe* wall(int x, int y) { return new Probe(at(x, y)); }

    // With the default box: walls on the neighbouring cells are not touched.
    static Probe* searcher(int x, int y, gv::Box box = DEFAULT_BOX) {
        Probe* object = new Probe(at(x, y));
        object->setBox(box);
        return object;
    }

    // Calls cycleOnce until the search ends; gives the result of every call.
    static std::vector<int> runToEnd(PathFind& search) {
        std::vector<int> results;
        do {
            results.push_back(search.cycleOnce());
        } while (results.back() == PathFind::SEARCHING && results.size() < 100000);
        return results;
    }
};

TEST_F(PathFindTest, CrossesAnEmptyWorldDiagonally) {
    PathFind search(searcher(0, 0, CELL_BOX), nullptr, {0, 0}, {3, 3});
    EXPECT_EQ(search.cycleOnce(), PathFind::SEARCHING);
    EXPECT_TRUE(search.getPath().getNodes().empty()) << "no path before the goal is reached";
    EXPECT_EQ(search.cycleOnce(), PathFind::SEARCHING);
    EXPECT_EQ(search.cycleOnce(), PathFind::SEARCHING);
    EXPECT_EQ(search.cycleOnce(), PathFind::FOUND);
    const gv::Path path = search.getPath();
    EXPECT_EQ(nodesOf(path), (std::vector<Vector>{at(0, 0), at(1, 1), at(2, 2), at(3, 3)}));
    EXPECT_EQ(path.getIndex(), 0);
}

TEST_F(PathFindTest, StartOnTheGoalGivesAOneNodePath) {
    PathFind search(searcher(4, 4), nullptr, {4, 4}, {4, 4});
    EXPECT_EQ(search.cycleOnce(), PathFind::FOUND);
    EXPECT_EQ(nodesOf(search.getPath()), (std::vector<Vector>{at(4, 4)}));
}

TEST_F(PathFindTest, WalledInGoalIsUnreachableOnceEveryReachableCellIsExpanded) {
    for (int x = 4; x <= 6; x++) {
        for (int y = 4; y <= 6; y++) {
            if (x != 5 || y != 5) {
                wall(x, y);
            }
        }
    }
    PathFind search(searcher(0, 0), nullptr, {0, 0}, {5, 5});
    const std::vector<int> results = runToEnd(search);
    // 100 cells less the goal and its eight walls, each expanded exactly once.
    ASSERT_EQ(results.size(), 91u);
    EXPECT_EQ(results.back(), PathFind::NO_PATH);
    EXPECT_TRUE(search.getPath().getNodes().empty());
    EXPECT_EQ(search.cycleOnce(), PathFind::NO_PATH);
}

TEST_F(PathFindTest, ObjectStandingOnTheGoalDoesNotBlockIt) {
    wall(5, 5);
    PathFind search(searcher(2, 5), nullptr, {2, 5}, {5, 5});
    EXPECT_EQ(runToEnd(search).back(), PathFind::FOUND);
    EXPECT_EQ(nodesOf(search.getPath()), (std::vector<Vector>{at(2, 5), at(3, 5), at(4, 5), at(5, 5)}));
}

// In a one-row world, the cell between start and goal holds a wall and is also reached by a wide
// object standing on the goal. The wall blocks it whichever of the two the world lists first.
TEST_F(PathFindTest, WallBlocksEvenWhereAnObjectOnTheGoalReaches) {
    for (const bool goalHolderFirst : {true, false}) {
        SCOPED_TRACE(goalHolderFirst ? "goal holder filed first" : "wall filed first");
        freshWorld(3, 1);
        // Covers x 0.7 to 2.5: the goal cell and the searcher's box on the middle cell. Setting the
        // box files the holder anew, so it comes before the wall is made.
        const auto makeHolder = [] {
            Probe* holder = new Probe(at(2, 0));
            holder->setBox(gv::Box(Vector(-1.3f, -0.5f), 1.8f, 0.99f));
        };
        if (goalHolderFirst) {
            makeHolder();
            wall(1, 0);
        } else {
            wall(1, 0);
            makeHolder();
        }
        PathFind search(searcher(0, 0), nullptr, {0, 0}, {2, 0});
        EXPECT_EQ(runToEnd(search).back(), PathFind::NO_PATH);
        EXPECT_TRUE(search.getPath().getNodes().empty());
    }
}

struct CornerCase {
    const char* name;
    std::vector<Vector> walls;
    bool direct;
};

TEST_F(PathFindTest, DiagonalStepNeedsOneFreeCellBesideIt) {
    const CornerCase cases[] = {
        {"open", {}, true},
        {"wall to the right", {at(5, 4)}, true},
        {"wall below", {at(4, 5)}, true},
        {"walls on both sides", {at(5, 4), at(4, 5)}, false},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld(10, 10);
        for (const Vector& w : c.walls) {
            wall(static_cast<int>(w.getX()), static_cast<int>(w.getY()));
        }
        PathFind search(searcher(4, 4), nullptr, {4, 4}, {5, 5});
        ASSERT_EQ(runToEnd(search).back(), PathFind::FOUND);
        const std::vector<Vector> nodes = nodesOf(search.getPath());
        if (c.direct) {
            EXPECT_EQ(nodes, (std::vector<Vector>{at(4, 4), at(5, 5)})) << describe(nodes);
            continue;
        }
        // Around a wall by three diagonal steps, none of them between two walls.
        ASSERT_EQ(nodes.size(), 4u) << describe(nodes);
        for (size_t i = 1; i < nodes.size(); i++) {
            const float dx = nodes[i].getX() - nodes[i - 1].getX();
            const float dy = nodes[i].getY() - nodes[i - 1].getY();
            EXPECT_TRUE(std::abs(dx) == 1 && std::abs(dy) == 1) << describe(nodes);
            const Vector besideX(nodes[i - 1].getX() + dx, nodes[i - 1].getY());
            const Vector besideY(nodes[i - 1].getX(), nodes[i - 1].getY() + dy);
            const auto isWall = [&](Vector v) { return v == at(5, 4) || v == at(4, 5); };
            EXPECT_FALSE(isWall(besideX) && isWall(besideY)) << describe(nodes);
        }
        EXPECT_EQ(nodes.back(), at(5, 5));
    }
}

struct TieCase {
    const char* name;
    Vector wallAt;
    PathFind::Cell goal;
    Vector via;
};

// A wall between start (5, 5) and a goal two cells away leaves two equally good diagonal cells.
// The one opened last is expanded first, and from it the goal, opened last again, wins the tie
// with the other: three expansions in all.
TEST_F(PathFindTest, AmongEquallyGoodCellsTheNewestIsExpandedFirst) {
    const TieCase cases[] = {
        {"goal below", at(5, 6), {5, 7}, at(6, 6)},
        {"goal above", at(5, 4), {5, 3}, at(6, 4)},
        {"goal right", at(6, 5), {7, 5}, at(6, 6)},
        {"goal left", at(4, 5), {3, 5}, at(4, 6)},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld(10, 10);
        wall(static_cast<int>(c.wallAt.getX()), static_cast<int>(c.wallAt.getY()));
        PathFind search(searcher(5, 5), nullptr, {5, 5}, c.goal);
        EXPECT_EQ(runToEnd(search), (std::vector<int>{1, 1, 2}));
        EXPECT_EQ(nodesOf(search.getPath()), (std::vector<Vector>{at(5, 5), c.via, at(c.goal.x, c.goal.y)}));
    }
}

// From (4, 3) to (0, 5) on an empty 6 by 6 grid, (2, 4) is first reached through (3, 4) and later,
// at the same cost, through (3, 3): the later way replaces the earlier one.
TEST_F(PathFindTest, EquallyShortWayFoundLaterReplacesTheEarlierOne) {
    pathtest::setGrid(6, 6);
    PathFind search(searcher(4, 3), nullptr, {4, 3}, {0, 5});
    ASSERT_EQ(runToEnd(search).back(), PathFind::FOUND);
    EXPECT_EQ(nodesOf(search.getPath()),
              (std::vector<Vector>{at(4, 3), at(3, 3), at(2, 4), at(1, 5), at(0, 5)}))
        << describe(nodesOf(search.getPath()));
}

struct TargetCase {
    const char* name;
    gv::Box searcherBox;
    gv::Box targetBox;
    Vector lastNode;
};

// The search ends at the first cell where the searcher's box touches the target's box on the goal.
TEST_F(PathFindTest, TargetIsReachedByBoxContact) {
    const TargetCase cases[] = {
        {"cell boxes touch next door", CELL_BOX, CELL_BOX, at(7, 5)},
        {"default boxes meet only on the goal", DEFAULT_BOX, DEFAULT_BOX, at(8, 5)},
        {"a wide target is touched early", CELL_BOX, gv::Box(Vector(-2.5f, -2.5f), 5, 5), at(5, 5)},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld(10, 10);
        Probe* target = new Probe(at(8, 5));
        target->setBox(c.targetBox);
        PathFind search(searcher(1, 5, c.searcherBox), target, {1, 5}, {8, 5});
        EXPECT_EQ(runToEnd(search).back(), PathFind::FOUND);
        const std::vector<Vector> nodes = nodesOf(search.getPath());
        ASSERT_FALSE(nodes.empty());
        EXPECT_EQ(nodes.front(), at(1, 5));
        EXPECT_EQ(nodes.back(), c.lastNode) << describe(nodes);
        EXPECT_EQ(nodes.size(), static_cast<size_t>(c.lastNode.getX()));
    }
}

TEST_F(PathFindTest, FoundSearchKeepsItsResult) {
    Probe* target = new Probe(at(8, 5));
    target->setBox(CELL_BOX);
    PathFind search(searcher(1, 5, CELL_BOX), target, {1, 5}, {8, 5});
    ASSERT_EQ(runToEnd(search).back(), PathFind::FOUND);
    const std::vector<Vector> found = nodesOf(search.getPath());
    // Enough calls to have taken every cell that was still open.
    for (int i = 0; i < 100; i++) {
        ASSERT_EQ(search.cycleOnce(), PathFind::FOUND);
    }
    EXPECT_EQ(nodesOf(search.getPath()), found);
}

TEST_F(PathFindTest, LostTargetEndsTheSearchWithoutAPath) {
    Probe* target = new Probe(at(8, 5));
    PathFind search(searcher(1, 5), target, {1, 5}, {8, 5});
    EXPECT_EQ(search.cycleOnce(), PathFind::SEARCHING);
    search.forgetTarget(target);
    EXPECT_EQ(search.getTarget(), nullptr);
    EXPECT_EQ(search.cycleOnce(), PathFind::NO_PATH);
    EXPECT_TRUE(search.getPath().getNodes().empty());
}

TEST_F(PathFindTest, WithoutAGridThereIsNoNodeGraph) {
    gvtest::LogCapture log;
    pathtest::setGrid(0, 0);
    PathFind search(searcher(0, 0), nullptr, {0, 0}, {3, 3});
    EXPECT_EQ(search.cycleOnce(), PathFind::NO_PATH);
    EXPECT_TRUE(log.contains("PathFind::cycleOnce(): node graph not allocated.  Cannot find path."));
    EXPECT_TRUE(search.getPath().getNodes().empty());
}

// The world boundary may change under a running search: the search never steps beyond the grid
// it was made for nor beyond the boundary of the moment.
TEST_F(PathFindTest, ChangedBoundaryKeepsTheSearchWithinItsGrid) {
    const struct {
        float width;
        float height;
    } boundaries[] = {{5, 5}, {20, 20}};
    for (const auto& b : boundaries) {
        SCOPED_TRACE(std::to_string(b.width));
        freshWorld(10, 10);
        PathFind search(searcher(0, 0), nullptr, {0, 0}, {12, 12});
        EXPECT_EQ(search.cycleOnce(), PathFind::SEARCHING);
        pathtest::setGrid(b.width, b.height);
        const std::vector<int> results = runToEnd(search);
        EXPECT_EQ(results.back(), PathFind::NO_PATH);
        EXPECT_LE(results.size(), 100u);
    }
}

TEST(PathFindCell, PositionsRoundToTheNearestCell) {
    const struct {
        Vector position;
        int x;
        int y;
    } cases[] = {
        {Vector(2.6f, 3.4f), 3, 3}, {Vector(2.5f, -0.5f), 3, 0},
        {Vector(-0.6f, 0), -1, 0},  {Vector(1e20f, -1e20f), 1000000000, -1},
        {Vector(NAN, 1), -1, 1},
    };
    for (const auto& c : cases) {
        const PathFind::Cell cell = PathFind::cellOf(c.position);
        EXPECT_EQ(cell.x, c.x) << c.position.getX();
        EXPECT_EQ(cell.y, c.y) << c.position.getY();
    }
}

} // namespace
