#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/path/EventPath.h"
#include "engine/path/PathManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "engine/world/geometry.h"
#include "tests/path/pathTestSupport.h"
#include "tests/world/worldTestSupport.h"

using gv::Vector;
using pathtest::at;
using worldtest::Probe;

namespace {

constexpr int MAX_FRAMES = 400;

// Runs a hook at every step event and ends the game when the hook says so or time is up.
class Director : public gv::Object {
public:
    explicit Director(std::function<bool(int)> onStep) : onStep_(std::move(onStep)) {
        setSolidness(gv::SPECTRAL);
        registerInterest(gv::STEP_EVENT);
    }
    int eventHandler(const gv::Event* event) override {
        const auto* step = dynamic_cast<const gv::EventStep*>(event);
        if (!step) {
            return 0;
        }
        if (onStep_(step->getStepCount()) || step->getStepCount() + 1 >= MAX_FRAMES) {
            gv::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

private:
    std::function<bool(int)> onStep_;
};

class PathFollowTest : public pathtest::PathGameTest {};

// A wall across most of the world's height stands between the walker and its goal; the walker
// asks for a path once and then only the game loop acts: the search runs over several frames,
// and the world moves the walker along the path, frame by frame, around the wall to the goal.
TEST_F(PathFollowTest, ObjectWalksItsPathAroundAWallToTheGoal) {
    pathtest::setGrid(30, 12);
    for (int y = 0; y <= 8; y++) {
        new Probe(at(12, y));
    }
    const Vector goal = at(20, 4);
    const float speed = 0.5f;
    Probe* walker = new Probe(at(4, 4));
    walker->setSpeed(speed);
    // Steps between nodes overshoot a node by up to a quarter of the speed, and diagonal steps may
    // pass a wall's corner: a HARD walker slides off the wall instead of stopping there.
    walker->setAvoidCollisions(true);
    std::vector<int> pathFrames;
    gv::Path received;
    walker->onEvent = [&](Probe&, const gv::Event* event) {
        if (const auto* path = dynamic_cast<const gv::EventPath*>(event)) {
            pathFrames.push_back(game().getStepCount());
            EXPECT_EQ(path->getResult(), gv::EventPath::FOUND);
            received = path->getPath();
        }
    };
    ASSERT_EQ(gv::PathManager::getInstance().findPath(walker, goal), 0);

    std::vector<Vector> positions;
    new Director([&](int) {
        positions.push_back(walker->getPosition());
        return !pathFrames.empty() && !walker->getFollowPath();
    });
    // About 30 cell expansions fit in each frame's cycle.
    time.tick = 500;
    game().run();

    ASSERT_EQ(pathFrames.size(), 1u);
    EXPECT_GT(pathFrames[0], 0) << "the search is spread over frames";
    ASSERT_FALSE(received.getNodes().empty());
    EXPECT_EQ(received.getNodes().front(), at(4, 4));
    EXPECT_EQ(received.getNodes().back(), goal);

    EXPECT_EQ(walker->getPosition(), goal);
    EXPECT_FALSE(walker->getFollowPath());
    EXPECT_EQ(walker->getDirection(), Vector(0, 0));
    EXPECT_EQ(walker->count(gv::COLLISION_EVENT), 0) << "it never bumped into the wall";
    ASSERT_LT(game().getStepCount(), MAX_FRAMES);
    // Frame by frame at its speed: a step, plus a snap onto a node within three quarters of one.
    for (size_t i = 1; i < positions.size(); i++) {
        EXPECT_LE(gv::distance(positions[i - 1], positions[i]), speed * 1.75f + 1e-4f) << i;
    }
    float length = 0;
    for (size_t i = 1; i < received.getNodes().size(); i++) {
        length += gv::distance(received.getNodes()[i - 1], received.getNodes()[i]);
    }
    EXPECT_GE(static_cast<float>(positions.size() - pathFrames[0]), length / speed * 0.75f);
}

// While a search runs, the loop hands the path manager what is left of the frame (less 5 %), so
// the frame has almost nothing left to sleep; without searches it sleeps out the rest.
TEST_F(PathFollowTest, LoopGivesPathFindingTheRestOfTheFrame) {
    pathtest::setGrid(256, 96);
    Probe* walker = new Probe(at(0, 0));
    ASSERT_EQ(gv::PathManager::getInstance().findPath(walker, at(255, 95)), 0);
    new Director([&](int step) {
        time.now += 5000;
        if (step == 1) {
            gv::WorldManager::getInstance().markForDelete(walker);
        }
        return step == 1;
    });
    time.tick = 100;
    game().run();
    ASSERT_EQ(time.sleeps.size(), 2u);
    // 30 ms less 5 ms of work leaves 23 ms for paths, and about one to sleep.
    EXPECT_LE(time.sleeps[0], 2);
    EXPECT_GE(time.sleeps[1], 24);
}

} // namespace
