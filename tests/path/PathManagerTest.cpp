/*
 * Drives the game manager's PathManager directly on a 10 by 10 grid: each test asks for searches
 * with findPath, advances them with cycle, and checks what was delivered, the manager's search
 * count, the object's pending search and the log. Seekers append every EventPath they get to one
 * shared list, so delivery order can be checked across objects. The tests set the clock through
 * time.tick and read it through time.now. A pending search is tied to its object: finishing,
 * replacing, refusing or destroying it is checked through both getPathSearch and getSearchCount.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/path/EventPath.h"
#include "engine/path/PathFind.h"
#include "engine/path/PathManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/path/pathTestSupport.h"
#include "tests/world/worldTestSupport.h"

using gv::EventPath;
using gv::PathManager;
using gv::Vector;
using pathtest::at;
using worldtest::Probe;

namespace {

// What one object was told when its search ended.
struct Delivery {
    // Id of the object whose handler got the event; the ordering tests compare it against the
    // seekers' ids.
    int objectId;
    int result;
    std::vector<Vector> nodes;
};

// The game manager's path manager on a 10 by 10 world; seekers record the path events they get
// and pass them on to the base handler.
class PathManagerTest : public pathtest::PathGameTest {
protected:
    // The base setup runs first, then the grid is fixed at 10 by 10, the size the refusal messages
    // below spell out.
    void SetUp() override {
        PathGameTest::SetUp();
        pathtest::setGrid(10, 10);
    }

    Probe* seeker(Vector position) {
        Probe* object = new Probe(position);
        // Captures the fixture, so every seeker appends to the same deliveries list in the order
        // the events arrive.
        object->onEvent = [this](Probe& self, const gv::Event* event) {
            if (const auto* path = dynamic_cast<const EventPath*>(event)) {
                deliveries.push_back({self.getId(), path->getResult(), path->getPath().getNodes()});
            }
        };
        return object;
    }

    // Places a probe on each of the eight cells around (x, y); the unreachable-goal test relies on
    // them closing that cell off.
    static void walledIn(int x, int y) {
        for (int dx = -1; dx <= 1; dx++) {
            for (int dy = -1; dy <= 1; dy++) {
                // Skips the centre, so the goal cell itself stays free and only its surroundings
                // block it.
                if (dx != 0 || dy != 0) {
                    new Probe(at(x + dx, y + dy));
                }
            }
        }
    }

    // Calls update right after marking, so the deletion and the search it takes along have
    // happened before the test's next check of getSearchCount.
    static void destroy(gv::Object* object) {
        gv::WorldManager::getInstance().markForDelete(object);
        gv::WorldManager::getInstance().update();
    }

    PathManager& paths = PathManager::getInstance();
    std::vector<Delivery> deliveries;
};

TEST_F(PathManagerTest, StartsAfterTheWorldAndStopsBeforeIt) {
    EXPECT_TRUE(paths.isStarted());
    // The minimum of 3 reappears as the floor in the budget test and in the "cycle time 3
    // exceeded." log.
    EXPECT_EQ(paths.getMinimumCycleTime(), 3);
    const int world = logIndex("World manager started.");
    const int started = logIndex("PathManager::startUp(): successfully started.");
    ASSERT_GE(world, 0);
    EXPECT_LT(world, started);
    EXPECT_LT(started, logIndex("Path manager started."));

    // A second startUp is not an error: it returns 0 and only logs that it had already started.
    EXPECT_EQ(paths.startUp(), 0);
    EXPECT_TRUE(logged("PathManager::startup(): already started."));

    game().shutDown();
    EXPECT_FALSE(paths.isStarted());
    const int stopped = logIndex("PathManager::shutDown(): successfully stopped.");
    ASSERT_GE(stopped, 0);
    EXPECT_LT(stopped, logIndex("Path manager stopped"));
    EXPECT_LT(logIndex("Path manager stopped"), logIndex("World manager stopped"));
}

TEST_F(PathManagerTest, FoundPathIsHandedToTheObjectWhichFollowsIt) {
    Probe* object = seeker(Vector(2.6f, 3.4f));
    object->setSpeed(0.5f);
    // Positions count for the nearest cell: from (3, 3) to (6, 3).
    ASSERT_EQ(paths.findPath(object, Vector(6.4f, 2.5f)), 0);
    EXPECT_NE(object->getPathSearch(), nullptr);
    EXPECT_EQ(paths.getSearchCount(), 1);
    // A four-node path on an empty grid ends within this single cycle, so the delivery can be
    // checked straight after.
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].result, EventPath::FOUND);
    EXPECT_EQ(deliveries[0].nodes, (std::vector<Vector>{at(3, 3), at(4, 3), at(5, 3), at(6, 3)}));
    // Once delivered, the search is dropped from both the object and the manager, and the object
    // holds the same nodes and follows them.
    EXPECT_EQ(object->getPathSearch(), nullptr);
    EXPECT_EQ(paths.getSearchCount(), 0);
    EXPECT_TRUE(object->getFollowPath());
    EXPECT_EQ(object->getPath().getNodes(), deliveries[0].nodes);
}

TEST_F(PathManagerTest, UnreachableGoalIsReportedWithoutAPath) {
    walledIn(7, 7);
    Probe* object = seeker(at(1, 1));
    ASSERT_EQ(paths.findPath(object, at(7, 7)), 0);
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].result, EventPath::NO_PATH);
    EXPECT_TRUE(deliveries[0].nodes.empty());
    EXPECT_FALSE(object->getFollowPath());
    EXPECT_EQ(object->getPathSearch(), nullptr);
    EXPECT_EQ(paths.getSearchCount(), 0);
}

TEST_F(PathManagerTest, SearchTowardsATargetEndsBesideIt) {
    Probe* object = seeker(at(1, 5));
    // Both the seeker and the target get CELL_BOX, so the path stops at (7, 5), the cell next to
    // the target at (8, 5), and not on it.
    object->setBox(pathtest::CELL_BOX);
    Probe* target = new Probe(at(8, 5));
    target->setBox(pathtest::CELL_BOX);
    ASSERT_EQ(paths.findPath(object, target), 0);
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].result, EventPath::FOUND);
    ASSERT_FALSE(deliveries[0].nodes.empty());
    EXPECT_EQ(deliveries[0].nodes.back(), at(7, 5));
}

struct Refusal {
    const char* name;
    Vector position;
    Vector goal;
    // Holds a printf format; the test fills in the id with snprintf before searching the log.
    const char* message; // %d stands for the object's id
};

TEST_F(PathManagerTest, StartOrGoalOutsideTheGridIsRefused) {
    const Refusal cases[] = {
        {"start left of the grid", Vector(-0.6f, 3), at(5, 5),
         "PathManager::findPath(): Error! Object %d stands on cell (-1,3), outside the 10 by 10 grid."},
        {"start right of the grid", Vector(9.5f, 0), at(5, 5),
         "PathManager::findPath(): Error! Object %d stands on cell (10,0), outside the 10 by 10 grid."},
        {"goal below the grid", at(5, 5), Vector(3, 10),
         "PathManager::findPath(): Error! Goal cell (3,10) for Object %d is outside the 10 by 10 grid."},
        {"goal above the grid", at(5, 5), Vector(0, -0.51f),
         "PathManager::findPath(): Error! Goal cell (0,-1) for Object %d is outside the 10 by 10 grid."},
    };
    // Each case first gives the object a valid pending search, then moves it and asks again, so a
    // refusal can be shown to leave that search untouched.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* object = seeker(at(4, 4));
        ASSERT_EQ(paths.findPath(object, at(8, 8)), 0);
        gv::PathFind* pending = object->getPathSearch();
        object->setPosition(c.position);
        EXPECT_EQ(paths.findPath(object, c.goal), -1);
        char line[200];
        std::snprintf(line, sizeof line, c.message, object->getId());
        EXPECT_TRUE(logged(line)) << line;
        // The search the object had stays.
        EXPECT_EQ(object->getPathSearch(), pending);
        EXPECT_EQ(paths.getSearchCount(), 1);
        // Removing the object takes its search along, so each case starts again from a count of
        // zero.
        destroy(object);
    }
    EXPECT_EQ(paths.getSearchCount(), 0);
}

TEST_F(PathManagerTest, CornerCellsOfTheGridAreAccepted) {
    // Halves round upward: -0.49 and -0.5 count as cell 0 and 9.49 as 9, while in the refusals 9.5
    // becomes 10 and -0.51 becomes -1.
    Probe* object = seeker(Vector(-0.49f, 9.49f));
    EXPECT_EQ(paths.findPath(object, Vector(9.49f, -0.5f)), 0);
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].nodes.front(), at(0, 9));
    EXPECT_EQ(deliveries[0].nodes.back(), at(9, 0));
}

TEST_F(PathManagerTest, MissingObjectOrTargetIsRefused) {
    Probe* object = seeker(at(1, 1));
    EXPECT_EQ(paths.findPath(nullptr, at(2, 2)), -1);
    EXPECT_TRUE(logged("PathManager::findPath(): Error! No object given to find a path for."));
    EXPECT_EQ(paths.findPath(nullptr, object), -1);
    // The cast picks the overload that searches towards an object.
    EXPECT_EQ(paths.findPath(object, static_cast<gv::Object*>(nullptr)), -1);
    EXPECT_TRUE(logged("PathManager::findPath(): Error! No target given for Object " +
                       std::to_string(object->getId()) + "."));
    EXPECT_EQ(paths.getSearchCount(), 0);
    EXPECT_EQ(object->getPathSearch(), nullptr);
}

TEST_F(PathManagerTest, NewSearchReplacesThePendingOne) {
    Probe* object = seeker(at(1, 1));
    // The second request replaces the first instead of queueing, so only the goal (1, 4) is ever
    // delivered.
    ASSERT_EQ(paths.findPath(object, at(8, 8)), 0);
    ASSERT_EQ(paths.findPath(object, at(1, 4)), 0);
    EXPECT_EQ(paths.getSearchCount(), 1);
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].nodes.back(), at(1, 4));
}

TEST_F(PathManagerTest, DestroyedObjectTakesItsSearchAlong) {
    Probe* object = seeker(at(1, 1));
    ASSERT_EQ(paths.findPath(object, at(8, 8)), 0);
    destroy(object);
    EXPECT_EQ(paths.getSearchCount(), 0);
    // With the object gone the cycle has nothing to deliver, so no event reaches a deleted
    // handler.
    paths.cycle(0);
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(PathManagerTest, DestroyedTargetEndsTheSearchWithoutAPath) {
    Probe* object = seeker(at(1, 1));
    Probe* target = new Probe(at(8, 8));
    ASSERT_EQ(paths.findPath(object, target), 0);
    destroy(target);
    // The search stays registered after its target is deleted and ends with NO_PATH on the next
    // cycle, not at deletion.
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].result, EventPath::NO_PATH);
    EXPECT_EQ(paths.getSearchCount(), 0);
}

TEST_F(PathManagerTest, SearchesAdvanceSideBySide) {
    Probe* far = seeker(at(0, 0));
    Probe* near = seeker(at(0, 9));
    ASSERT_EQ(paths.findPath(far, at(9, 0)), 0);
    ASSERT_EQ(paths.findPath(near, at(1, 9)), 0);
    // The near search, asked for second, is delivered first: the cycle interleaves expansions
    // across searches instead of finishing one before starting the next.
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].objectId, near->getId());
    EXPECT_EQ(deliveries[1].objectId, far->getId());
}

// Searches that end at once: the first's handler takes it out, the second slides into its place
// and waits for the next sweep, so the third is told before the second.
TEST_F(PathManagerTest, SearchTakenOutByItsHandlerLetsTheNextWaitASweep) {
    Probe* first = seeker(at(1, 1));
    Probe* second = seeker(at(3, 3));
    Probe* third = seeker(at(5, 5));
    for (Probe* object : {first, second, third}) {
        // The goal is the object's own cell, so each search ends on its first expansion.
        ASSERT_EQ(paths.findPath(object, object->getPosition()), 0);
    }
    paths.cycle(0);
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].objectId, first->getId());
    EXPECT_EQ(deliveries[1].objectId, third->getId());
    EXPECT_EQ(deliveries[2].objectId, second->getId());
}

// Its handler takes no notice of the search it is given.
class Keeper : public gv::Object {
public:
    // Counts path events and returns 1 but never clears its pending search, unlike the Probe
    // seekers.
    int eventHandler(const gv::Event* event) override {
        told += event->getType() == gv::PATH_EVENT;
        return 1;
    }
    int told = 0;
};

TEST_F(PathManagerTest, FoundSearchThatIsKeptIsReportedInEverySweep) {
    auto* keeper = new Keeper;
    keeper->setPosition(at(2, 2));
    ASSERT_EQ(paths.findPath(keeper, at(2, 2)), 0);
    // A small tick lets the 3 ms cycle make many sweeps, and the kept search is reported again in
    // each one.
    time.tick = 100;
    paths.cycle(0);
    EXPECT_GT(keeper->told, 1);
    EXPECT_EQ(paths.getSearchCount(), 1);
    ASSERT_NE(keeper->getPathSearch(), nullptr);
    // Dropping the search takes it out of the cycle.
    keeper->setPathSearch(nullptr);
    EXPECT_EQ(paths.getSearchCount(), 0);
}

struct BudgetCase {
    // limit is the time, in ms, the cycle is expected to spend for that budget.
    int budget;
    int limit;
};

TEST_F(PathManagerTest, CycleRunsForTheBudgetButNeverLessThanATenthOfTheFrame) {
    pathtest::setGrid(256, 96);
    Probe* object = seeker(at(0, 0));
    ASSERT_EQ(paths.findPath(object, at(255, 95)), 0);
    time.tick = 100;
    // Zero, negative and 2 ms budgets all spend the 3 ms minimum; only 12 ms is above it and used
    // as given.
    const BudgetCase cases[] = {{0, 3}, {-40, 3}, {2, 3}, {12, 12}};
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.budget);
        const std::int64_t before = time.now;
        paths.cycle(c.budget);
        const std::int64_t spent = time.now - before;
        // time.now runs in thousandths of a ms here: limit 3 means at least 3000 and under 4000
        // units.
        EXPECT_GE(spent, c.limit * 1000);
        EXPECT_LT(spent, c.limit * 1000 + 1000);
    }
    EXPECT_TRUE(deliveries.empty()) << "the search must outlast the cycles";
    EXPECT_FALSE(logged("exceeded."));
}

TEST_F(PathManagerTest, CycleWithoutSearchesReturnsAtOnce) {
    time.tick = 5000;
    const std::int64_t before = time.now;
    paths.cycle(0);
    // With no searches the clock does not move at all, even with a tick of 5000.
    EXPECT_EQ(time.now, before);
    EXPECT_FALSE(logged("exceeded."));
}

TEST_F(PathManagerTest, OverrunOfTheCycleIsLogged) {
    Probe* object = seeker(at(0, 0));
    ASSERT_EQ(paths.findPath(object, at(9, 9)), 0);
    // One expansion already takes the clock past the 3 ms.
    time.tick = 2500;
    paths.cycle(0);
    EXPECT_TRUE(logged("PathManager::cycle(): cycle time 3 exceeded."));
}

TEST_F(PathManagerTest, RemovingAnUnknownSearchFails) {
    Probe* object = seeker(at(0, 0));
    // Built by hand and never handed to findPath, so the manager does not know it, just as it does
    // not know a null pointer.
    gv::PathFind loose(object, nullptr, {0, 0}, {1, 1});
    EXPECT_EQ(paths.removeSearch(nullptr), -1);
    EXPECT_EQ(paths.removeSearch(&loose), -1);
}

} // namespace
