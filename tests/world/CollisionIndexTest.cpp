// The scene graph's collision grid against the plain walk over the solid set: same objects, same
// order, whatever moves, grows, shrinks, changes solidness, leaves or joins the world.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/startUpFailure.h"
#include "engine/world/Object.h"
#include "engine/world/SceneGraph.h"
#include "tests/world/worldTestSupport.h"

using gv::Box;
using gv::Object;
using gv::Vector;
using worldtest::contents;

namespace {

// Deterministic on every platform, unlike the standard distributions.
class Dice {
public:
    // A fixed seed gives the same sequence of draws on every run and every platform.
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // The remainder of the raw 32-bit draw, from 0 to n - 1.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    float between(float low, float high) {
        // A 20-bit fraction in [0, 1), so `high` is never reached: between(-2, 2) gives -2 up to
        // just under 2 in steps of 4 / 2^20.
        return low + (high - low) * static_cast<float>(below(1 << 20)) / static_cast<float>(1 << 20);
    }

private:
    std::mt19937 engine_;
};

class CollisionIndexTest : public worldtest::WorldTest {
protected:
    // Config defaults and the start-up failure are reset, so a bucket size or error set in one
    // test does not carry into the next.
    void TearDown() override {
        WorldTest::TearDown();
        gv::Config::getInstance().resetToDefaults();
        gv::clearStartUpFailure();
    }

    // The world is shut down first so that its start-up reads the new bucket size; a failed ASSERT
    // here leaves only this helper.
    void restartWithBuckets(int size) {
        world.shutDown();
        gv::Config::getInstance().loadConfig("collision_bucket_size:" + std::to_string(size) + ",");
        ASSERT_EQ(world.startUp(), 0);
    }

    // Mostly ordinary places in a 200 by 80 world, some on bucket edges, some far out, a few not
    // numbers at all.
    Vector somewhere() {
        // 1 draw in 20 lands far out, 1 has a NaN x, 2 lie on the edges, 2 on whole numbers, and
        // the other 14 fall in the world or just around it.
        switch (dice.below(20)) {
        case 0:
            return Vector(dice.between(-1e7f, 1e7f), dice.between(-1e7f, 1e7f));
        case 1:
            return Vector(std::numeric_limits<float>::quiet_NaN(), dice.between(0, 80));
        case 2:
        case 3:
            // On a bucket edge, give or take the smallest step.
            return Vector(static_cast<float>(4 * dice.below(50)) + 0.5f,
                          std::nextafter(4.0f * dice.below(20) + 0.5f, 0.0f));
        case 4:
        case 5:
            return Vector(static_cast<float>(dice.below(200)), static_cast<float>(dice.below(80)));
        default:
            return Vector(dice.between(-5, 205), dice.between(-5, 85));
        }
    }

    // Mostly a character's size; some empty, negative, wide or huge.
    Box someBox() {
        // 1 in 12 is empty, 1 has a negative width, 1 is wide, 1 covers far more than the world,
        // and the other 8 are a unit box or just under one.
        switch (dice.below(12)) {
        case 0:
            return Box(Vector(-0.5f, -0.5f), 0, 0);
        case 1:
            return Box(Vector(dice.between(-2, 0), dice.between(-2, 0)), -dice.between(0, 3),
                       dice.between(0, 3));
        case 2:
            return Box(Vector(-1, -1), dice.between(5, 30), dice.between(1, 12));
        case 3:
            return Box(Vector(-100, -50), 3000, 900);
        case 4:
        case 5:
            return Box(Vector(-0.5f, -0.5f), 1, 1);
        default:
            return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
        }
    }

    void changeSomething(Object* object) {
        // 1 in 10 each for box, solidness, active flag and a direct set of the position; the other
        // 6 in 10 step through world.moveObject.
        switch (dice.below(10)) {
        case 0:
            object->setBox(someBox());
            break;
        case 1:
            object->setSolidness(static_cast<gv::Solidness>(dice.below(3)));
            break;
        case 2:
            object->setActive(!object->isActive());
            break;
        case 3:
            object->setPosition(somewhere());
            break;
        default: {
            // A step of up to two cells, through the world's own move with its collisions.
            const Vector step(dice.between(-2, 2), dice.between(-2, 2));
            world.moveObject(object, object->getPosition() + step);
        }
        }
    }

    // Asks both ways for `object` at `where`.
    void expectSameCollisions(const Object* object, Vector where, const std::string& when) {
        // The grid's answer and the walk over the solid set must match as lists, so the order
        // counts as well as the members.
        const gv::ObjectList indexed = scene.getCollisions(object, where);
        const gv::ObjectList scanned = scene.scanCollisions(object, where);
        ASSERT_EQ(contents(indexed), contents(scanned)) << when << ": object " << object->getId() << " at ("
                                                        << where.getX() << ", " << where.getY() << ")";
    }

    // Frames in which every object may change; after each, queries at random places compare.
    void runFrames(int objects, int frames, int queries) {
        // Each new Object joins the scene when it is made, as `once` shows in
        // ObjectFiledTwiceIsGivenTwice, where it is never inserted.
        std::vector<Object*> all;
        for (int i = 0; i < objects; i++) {
            Object* object = new Object;
            object->setPosition(somewhere());
            object->setBox(someBox());
            object->setSolidness(static_cast<gv::Solidness>(dice.below(3)));
            all.push_back(object);
        }
        int compared = 0;
        for (int frame = 0; frame < frames; frame++) {
            for (Object*& object : all) {
                // Each object changes with a chance of 1 in 3 per frame and is replaced with a
                // chance of 1 in 200.
                if (dice.below(3) == 0) {
                    changeSomething(object);
                }
                if (dice.below(200) == 0) {
                    // Replaced: the old object leaves every set, the new one joins at the end.
                    delete object;
                    object = new Object;
                    object->setPosition(somewhere());
                }
            }
            for (int q = 0; q < queries; q++) {
                const Object* asking = all[dice.below(objects)];
                // A quarter of the queries ask at the asker's own position.
                const Vector where = dice.below(4) == 0 ? asking->getPosition() : somewhere();
                expectSameCollisions(asking, where, "frame " + std::to_string(frame));
                compared += !scene.scanCollisions(asking, where).isEmpty();
                // The ASSERT in expectSameCollisions leaves only that helper, so the first
                // mismatch is stopped here.
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
        // With 8 frames and 100 queries, more than 200 of the 800 must have met something.
        EXPECT_GT(compared, frames * queries / 4) << "too few queries met anything to show the order";
    }

    gv::SceneGraph& scene = world.getSceneGraph();
    // Seed 2024 makes every run draw the same worlds.
    Dice dice{2024};
};

TEST_F(CollisionIndexTest, GridGivesWhatTheScanGivesInItsOrder) {
    // Without a boundary nearly every bucket is in the grid's table; with one, most are in its
    // array, and those of the places beyond it in the table.
    for (const Box boundary : {Box(), Box(Vector(0, 0), 200, 80)}) {
        for (const int bucketSize : {1, gv::DEFAULT_COLLISION_BUCKET_SIZE, 13}) {
            SCOPED_TRACE("bucket size " + std::to_string(bucketSize) + ", boundary " +
                         std::to_string(boundary.getHorizontal()));
            restartWithBuckets(bucketSize);
            world.setBoundary(boundary);
            // Six combinations of boundary and bucket size, each with 2000 objects, 8 frames and
            // 100 queries per frame.
            runFrames(2000, 8, 100);
        }
    }
}

TEST_F(CollisionIndexTest, ObjectFiledTwiceIsGivenTwice) {
    Object* self = new Object;
    Object* twice = new Object;
    Object* once = new Object;
    ASSERT_EQ(scene.insertObject(twice), 0);
    // Made first, then inserted again, `twice` comes both before and after `once`: each new entry
    // goes at the end.
    const std::vector<Object*> expected({twice, once, twice});
    EXPECT_EQ(contents(scene.getCollisions(self, Vector(1, 1))), expected);
    EXPECT_EQ(contents(scene.scanCollisions(self, Vector(1, 1))), expected);
    // Moving refiles both entries.
    twice->setPosition(Vector(30, 30));
    // Both entries follow the move, and `once` stays behind.
    EXPECT_EQ(contents(scene.getCollisions(self, Vector(30, 30))), std::vector<Object*>({twice, twice}));
    ASSERT_EQ(scene.removeObject(twice), 0);
    EXPECT_EQ(contents(scene.getCollisions(self, Vector(1, 1))), std::vector<Object*>({once}));
    ASSERT_EQ(scene.insertObject(twice), 0);
}

TEST_F(CollisionIndexTest, ChangedGridRefilesTheObjectsInTheirOrder) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"bucket size",
         [this] {
             gv::Config::getInstance().loadConfig("collision_bucket_size:1,");
             // Only the scene graph restarts, with its objects still filed, and must refile them
             // into the new grid.
             ASSERT_EQ(scene.startUp(), 0);
         }},
        {"boundary", [this] { world.setBoundary(Box(Vector(-3, -3), 50, 20)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        world.shutDown();
        gv::Config::getInstance().resetToDefaults();
        ASSERT_EQ(world.startUp(), 0);
        Object* self = new Object;
        std::vector<Object*> expected;
        // Made in this order and not sorted by x: the query at 1.5 must give them in this creation
        // order.
        for (const float x : {2.0f, 1.4f, 0.6f, 1.0f}) {
            expected.push_back(new Object);
            expected.back()->setPosition(Vector(x, 1));
        }
        // The grid changes after the objects exist, so every answer below comes from refiled
        // entries.
        change();
        EXPECT_EQ(contents(scene.getCollisions(self, Vector(1.5f, 1))), expected);
        Object* gone = expected.back();
        gone->setPosition(Vector(40, 1));
        expected.pop_back();
        EXPECT_EQ(contents(scene.getCollisions(self, Vector(1.5f, 1))), expected);
        expected.front()->setPosition(Vector(40, 1));
        // The first object moved after `gone` yet comes before it: the order follows creation, not
        // the time of a move.
        EXPECT_EQ(contents(scene.getCollisions(self, Vector(40, 1))), std::vector<Object*>({expected.front(), gone}));
    }
}

TEST_F(CollisionIndexTest, BucketSizeOutsideItsRangeStopsTheStartUp) {
    // Both sides of the range fail, with a message that names it as 1 to 1000.
    for (const int size : {0, -3, 1001}) {
        world.shutDown();
        gv::clearStartUpFailure();
        gv::Config::getInstance().loadConfig("collision_bucket_size:" + std::to_string(size) + ",");
        EXPECT_EQ(world.startUp(), -1) << size;
        EXPECT_EQ(gv::startUpFailure(), "SceneGraph::startUp(): Error! collision_bucket_size is " +
                                            std::to_string(size) + "; it must be from 1 to 1000.");
    }
    gv::Config::getInstance().resetToDefaults();
    // Restarted with the default size, so the test ends with the world running.
    ASSERT_EQ(world.startUp(), 0);
}

} // namespace
