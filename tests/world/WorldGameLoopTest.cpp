/*
 * Runs the whole game loop headless for FRAMES steps, with WALKERS randomly placed walkers and one
 * director. Objects collide, leave the boundary, and are deleted and created from inside handlers
 * while the world updates. Census counts constructions, destructions and delivered events over the
 * run. dice has a fixed seed, so the walkers' placement, motion and choices repeat on every run.
 * The test checks the step count, that collisions and exits happened, that the live walkers match
 * the census, and that game shut-down brings deletions level with constructions.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/EventCollision.h"
#include "engine/core/EventOut.h"
#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"
#include "tests/support/GameRun.h"

using gv::Vector;

namespace {

// Every retirement or exit adds a replacement, so the crowd stays at WALKERS. FRAMES is the number
// of steps before the director ends the game.
constexpr int WALKERS = 300;
constexpr int FRAMES = 40;

// Counts objects made and deleted, so the test can tell that the world deleted every one once,
// and the events that reached them.
struct Census {
    int made = 0;
    int deleted = 0;
    int collisions = 0;
    int outs = 0;
};

// Global, because walkers update it from their constructors, destructors and handlers; SetUp
// resets it before each test.
Census census;
// Seeded once, so each run draws the same sequence of numbers.
std::mt19937 dice(7);

float randomIn(float low, float high) { return std::uniform_real_distribution<float>(low, high)(dice); }

// Wanders across the world; replaces itself with a newcomer when it leaves it, and now and then
// turns SOFT or SPECTRAL when it bumps into something.
class Walker : public gv::Object {
public:
    Walker() {
        census.made++;
        setType("Walker");
        setPosition(Vector(randomIn(0, 100), randomIn(0, 30)));
        setVelocity(Vector(randomIn(-1, 1), randomIn(-1, 1)));
        // dice() % 3 and dice() % 5 give solidness values 0 to 2 and altitudes 0 to 4, both within
        // the ranges the setters accept.
        setSolidness(static_cast<gv::Solidness>(dice() % 3));
        setAvoidCollisions(dice() % 2 == 0);
        setAltitude(static_cast<int>(dice() % 5));
    }
    ~Walker() override { census.deleted++; }

    int eventHandler(const gv::Event* event) override {
        // Leaving the boundary marks this walker and adds a newcomer, so exits never shrink the
        // crowd. The deletion itself waits for the world's update.
        if (event->getType() == gv::OUT_EVENT) {
            census.outs++;
            gv::WorldManager::getInstance().markForDelete(this);
            new Walker;
            return 1;
        }
        // Adds 1 for each collision event. The count is taken before the one-in-eight chance of
        // turning SOFT or SPECTRAL, which claims the event.
        census.collisions += event->getType() == gv::COLLISION_EVENT;
        if (event->getType() == gv::COLLISION_EVENT && dice() % 8 == 0) {
            setSolidness(dice() % 2 ? gv::SOFT : gv::SPECTRAL);
            return 1;
        }
        return 0;
    }
    int draw() override { return 0; }
};

// Each step it retires a few walkers, brings new ones, and ends the game after FRAMES steps.
class Director : public gv::Object {
public:
    Director() {
        setSolidness(gv::SPECTRAL);
        registerInterest(gv::STEP_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() != gv::STEP_EVENT) {
            return 0;
        }
        gv::WorldManager& world = gv::WorldManager::getInstance();
        // Up to three walkers at the front of the type list are marked and replaced each step.
        // Marking only defers deletion, so the walk over the list goes on while they are marked.
        const gv::ObjectList walkers = world.getSceneGraph().objectsOfType("Walker");
        gv::ObjectListIterator it(&walkers);
        for (int retired = 0; retired < 3 && !it.isDone(); retired++, it.next()) {
            world.markForDelete(it.currentObject());
            new Walker;
        }
        // The view follows a walker that is deleted sooner or later.
        world.setViewFollowing(it.currentObject());
        // The game ends when the step count carried by the event, plus one, reaches FRAMES. After
        // run returns, the test expects getStepCount() to equal FRAMES.
        if (static_cast<const gv::EventStep*>(event)->getStepCount() + 1 == FRAMES) {
            gv::GameManager::getInstance().setGameOver();
        }
        return 1;
    }
};

class WorldGameLoopTest : public gvtest::GameRun {
protected:
    // Census is global, so each test starts from zero counts.
    void SetUp() override { census = Census(); }

    // A 100 by 30 window gives the world boundary and view checked at the start of the test, with
    // view slack 1/3 on each axis.
    static constexpr const char* SETTINGS = "frame_time:1,\nwindow_horizontal_chars:100,\nwindow_vertical_chars:30,\n"
                                            "headless:true,\nrandom_seed:42,\n";
};

TEST_F(WorldGameLoopTest, CrowdedWorldRunsUnderTheGameLoop) {
    gv::GameManager& game = gv::GameManager::getInstance();
    gv::WorldManager& world = gv::WorldManager::getInstance();
    ASSERT_EQ(startGame(SETTINGS, 1), 0);
    EXPECT_TRUE(world.isStarted());
    EXPECT_EQ(world.getBoundary(), gv::Box(Vector(0, 0), 100, 30));
    EXPECT_EQ(world.getView(), gv::Box(Vector(0, 0), 100, 30));
    EXPECT_EQ(world.getViewSlack(), Vector(0.33333334f, 0.33333334f));

    for (int i = 0; i < WALKERS; i++) {
        new Walker;
    }
    new Director;
    game.run();
    EXPECT_EQ(game.getStepCount(), FRAMES);
    EXPECT_GT(census.collisions, 0);
    EXPECT_GT(census.outs, 0);
    // Deletions exceed exits, because the director also retires walkers. The live walkers in the
    // type list equal made minus deleted.
    EXPECT_GT(census.deleted, census.outs);
    EXPECT_EQ(census.made - census.deleted, world.getSceneGraph().objectsOfType("Walker").getCount());

    game.shutDown();
    // Game shut-down deletes the walkers still alive, so the counts now match.
    EXPECT_EQ(census.deleted, census.made);
    EXPECT_FALSE(world.isStarted());

    // The world manager's start and stop lines must fall between the log manager's start and the
    // engine's final line.
    const std::string text = logText();
    const auto started = text.find("World manager started.");
    const auto stopped = text.find("World manager stopped");
    EXPECT_NE(started, std::string::npos);
    EXPECT_NE(stopped, std::string::npos);
    EXPECT_LT(text.find("Log Manager started."), started);
    EXPECT_LT(stopped, text.find("** Game engine stopped **"));
}

} // namespace
