/*
 * Tests WorldManager inside the WorldTest fixture. The cases cover moves with their collision and
 * out events, obstacle avoidance, and the per-frame update. They also cover deferred deletion,
 * start-up and shut-down, how the view follows an object, and drawing order. journaled probes
 * write each event they get, and their own destruction, into a shared journal as "name:type" or
 * "name:deleted", so tests can check the order of events and deletions. Several cases let handlers
 * or destructors change the world during a move, an update or a deletion walk, then check which
 * objects that change reaches in the same pass.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EventCollision.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventOut.h"
#include "engine/core/GameManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/VectorExpect.h"
#include "tests/world/worldTestSupport.h"

using gv::Box;
using gv::Object;
using gv::Solidness;
using gv::Vector;
using worldtest::contents;
using gvtest::expectVector;
using gvtest::LogCapture;
using worldtest::occurrences;
using worldtest::Probe;

namespace {

// Indexed by Solidness value, so the order must stay HARD, SOFT, SPECTRAL.
const char* const SOLIDNESS_NAMES[] = {"HARD", "SOFT", "SPECTRAL"};

class WorldManagerTest : public worldtest::WorldTest {
protected:
    // A probe that writes every event it gets into the shared journal, as "name:type".
    Probe* journaled(const std::string& name, Vector position, Solidness solidness = gv::HARD) {
        Probe* probe = new Probe(position, solidness);
        // name is captured by value, so each probe keeps its own label. this is captured so that
        // entries go to the fixture's journal.
        probe->onEvent = [this, name](Probe&, const gv::Event* event) {
            journal.push_back(name + ":" + event->getType());
        };
        probe->onDestroy = [this, name](Probe&) { journal.push_back(name + ":deleted"); };
        return probe;
    }

    // Counts "name:deleted" entries, so deleting the same object twice would show as 2.
    int deletions(const std::string& name) const {
        int count = 0;
        for (const std::string& entry : journal) {
            count += entry == name + ":deleted";
        }
        return count;
    }

    // The world manager's settings of the game: 256 by 96 world, 80 by 24 view, slack 1/3.
    void setUpGameView() {
        world.setBoundary(Box(Vector(0, 0), 256, 96));
        world.setView(Box(Vector(0, 0), 80, 24));
        world.setViewSlack(Vector(1.0f / 3, 1.0f / 3));
    }

    std::vector<std::string> journal;
};

// ---- Moves and solidness ----

TEST_F(WorldManagerTest, MoveObeysSolidness) {
    struct Case {
        Solidness mover;
        Solidness other;
        bool noSoft;
        bool moves;
        bool collides;
    };
    // The table gives the rule. HARD is blocked by HARD, a no-soft mover is blocked by SOFT, and
    // SPECTRAL on either side neither blocks nor collides. Every other pairing sends one collision
    // event to each side, even when the move is refused.
    const Case cases[] = {
        {gv::HARD, gv::HARD, false, false, true},    {gv::HARD, gv::SOFT, false, true, true},
        {gv::HARD, gv::SOFT, true, false, true},     {gv::SOFT, gv::HARD, false, true, true},
        {gv::SOFT, gv::HARD, true, true, true},      {gv::SOFT, gv::SOFT, false, true, true},
        {gv::SOFT, gv::SOFT, true, false, true},     {gv::SPECTRAL, gv::HARD, false, true, false},
        {gv::SPECTRAL, gv::SOFT, true, true, false}, {gv::HARD, gv::SPECTRAL, false, true, false},
        {gv::HARD, gv::SPECTRAL, true, true, false}, {gv::SOFT, gv::SPECTRAL, true, true, false},
    };
    float row = 0;
    for (const Case& c : cases) {
        row += 10;
        const std::string name = std::string(SOLIDNESS_NAMES[c.mover]) + (c.noSoft ? " no-soft" : "") +
                                 " into " + SOLIDNESS_NAMES[c.other];
        // Each case has its own row, 10 units apart, so earlier pairs never meet. At x 6.5 the
        // mover's box spans 6.0 to 6.99, and the other's box at 7 spans 6.5 to 7.49, so they
        // overlap.
        Probe* mover = new Probe(Vector(5, row), c.mover);
        mover->setNoSoft(c.noSoft);
        Probe* other = new Probe(Vector(7, row), c.other);
        const Vector target(6.5f, row);

        EXPECT_EQ(world.moveObject(mover, target), c.moves ? 0 : -1) << name;
        EXPECT_EQ(mover->getPosition(), c.moves ? target : Vector(5, row)) << name;
        const int expected = c.collides ? 1 : 0;
        EXPECT_EQ(mover->count(gv::COLLISION_EVENT), expected) << name;
        ASSERT_EQ(other->count(gv::COLLISION_EVENT), expected) << name;
        if (c.collides) {
            // The obstacle's event names the mover as object1 and the obstacle itself as object2.
            EXPECT_EQ(other->received[0].object1, mover) << name;
            EXPECT_EQ(other->received[0].object2, other) << name;
        }
    }
}

TEST_F(WorldManagerTest, EveryObstacleGetsItsEventEvenAfterRefusal) {
    Probe* mover = journaled("mover", Vector(5, 5));
    journaled("first", Vector(6, 5));
    journaled("second", Vector(6, 5), gv::SOFT);
    journaled("third", Vector(6, 5));

    // Three obstacles share the target. For each one, the mover gets its event before the obstacle
    // does, and the move goes on past the first HARD refusal, so all three are told.
    EXPECT_EQ(world.moveObject(mover, Vector(6, 5)), -1);
    const std::vector<std::string> expected = {
        "mover:gv-collision",  "first:gv-collision", "mover:gv-collision",
        "second:gv-collision", "mover:gv-collision", "third:gv-collision",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(mover->getPosition(), Vector(5, 5));
}

TEST_F(WorldManagerTest, RefusalReadsSolidnessAfterTheHandlers) {
    struct Case {
        const char* name;
        Solidness other;
        Solidness moverBecomes;
        Solidness otherBecomes;
        bool moves;
    };
    const Case cases[] = {
        {"obstacle turns SOFT", gv::HARD, gv::HARD, gv::SOFT, true},
        {"obstacle turns HARD", gv::SOFT, gv::HARD, gv::HARD, false},
        {"mover turns SPECTRAL", gv::HARD, gv::SPECTRAL, gv::HARD, true},
        {"mover turns SOFT", gv::HARD, gv::SOFT, gv::HARD, true},
    };
    float row = 0;
    for (const Case& c : cases) {
        row += 10;
        Probe* mover = new Probe(Vector(5, row));
        Probe* other = new Probe(Vector(6, row), c.other);
        // Both handlers change solidness when the collision arrives, and the outcome follows the
        // values after both have run. An obstacle that turns SOFT, or a mover that turns SPECTRAL
        // or SOFT, lets the move through; a SOFT obstacle that turns HARD blocks it.
        mover->onEvent = [&c](Probe& self, const gv::Event*) { self.setSolidness(c.moverBecomes); };
        other->onEvent = [&c](Probe& self, const gv::Event*) { self.setSolidness(c.otherBecomes); };
        EXPECT_EQ(world.moveObject(mover, Vector(6, row)), c.moves ? 0 : -1) << c.name;
        mover->onEvent = nullptr;
        other->onEvent = nullptr;
    }
}

TEST_F(WorldManagerTest, HandlersMayChangeTheWorldDuringAMove) {
    Probe* mover = new Probe(Vector(5, 5));
    Probe* obstacle = journaled("obstacle", Vector(6, 5));
    Probe* late = nullptr;
    // During the move, the obstacle's handler creates an object at the target, marks itself and
    // moves away. The move is still refused, the newcomer gets no event from it, and the marked
    // obstacle lives on until update.
    obstacle->onEvent = [&](Probe& self, const gv::Event*) {
        // Created where the mover is going: it is not part of this move's collisions.
        late = journaled("late", Vector(6, 5));
        world.markForDelete(&self);
        self.setPosition(Vector(20, 20));
        self.setAltitude(4);
    };
    EXPECT_EQ(world.moveObject(mover, Vector(6, 5)), -1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->count(gv::COLLISION_EVENT), 0);
    EXPECT_EQ(obstacle->getPosition(), Vector(20, 20));

    // After the update the obstacle is gone and the newcomer is filed, so a second try collides
    // with the newcomer and is refused.
    world.update();
    EXPECT_EQ(deletions("obstacle"), 1);
    EXPECT_EQ(occurrences(world.getAllObjects(), late), 1);
    // The new object stands in the way now.
    EXPECT_EQ(world.moveObject(mover, Vector(6, 5)), -1);
    EXPECT_EQ(late->count(gv::COLLISION_EVENT), 1);
}

TEST_F(WorldManagerTest, AMoveInsideACollisionHandlerLeavesTheOuterMoveItsCollisions) {
    Probe* mover = journaled("mover", Vector(5, 5));
    Probe* first = journaled("first", Vector(6, 5));
    journaled("second", Vector(6, 5));
    Probe* pusher = journaled("pusher", Vector(20, 20));
    journaled("wall", Vector(21, 20));
    journaled("wall2", Vector(21, 20));
    int nestedResult = 0;
    // Only the first collision starts the nested move. The walls refuse it, and it delivers all of
    // its own events before the outer move goes on to second.
    first->onEvent = [&](Probe&, const gv::Event* event) {
        journal.push_back("first:" + event->getType());
        if (nestedResult == 0) {
            nestedResult = world.moveObject(pusher, Vector(21, 20));
        }
    };

    EXPECT_EQ(world.moveObject(mover, Vector(6, 5)), -1);
    EXPECT_EQ(nestedResult, -1);
    const std::vector<std::string> expected = {
        "mover:gv-collision",  "first:gv-collision", "pusher:gv-collision",
        "wall:gv-collision",   "pusher:gv-collision", "wall2:gv-collision",
        "mover:gv-collision",  "second:gv-collision",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(WorldManagerTest, LeavingTheBoundarySendsOneOutEvent) {
    world.setBoundary(Box(Vector(0, 0), 20, 20));
    Probe* object = new Probe(Vector(18, 5));
    struct Step {
        float x;
        int outEvents;
    };
    // Its box still touches the boundary at 20.4, leaves it at 21, stays out, comes back, leaves.
    const Step steps[] = {{20.4f, 0}, {21, 1}, {30, 1}, {10, 1}, {40, 2}};
    // Every move is allowed. The out count rises only on a move that takes the box from touching
    // the boundary to wholly outside it: at 20.4 the box spans 19.9 to 20.89 and still meets x =
    // 20, while at 21 it starts at 20.5.
    for (const Step& step : steps) {
        EXPECT_EQ(world.moveObject(object, Vector(step.x, 5)), 0) << step.x;
        EXPECT_EQ(object->count(gv::OUT_EVENT), step.outEvents) << step.x;
    }

    // An object that starts outside and moves further out was never inside, so it gets no out
    // event.
    Probe* outsider = new Probe(Vector(50, 50));
    world.moveObject(outsider, Vector(60, 50));
    EXPECT_EQ(outsider->count(gv::OUT_EVENT), 0);
}

// ---- Obstacle avoidance ----

struct AvoidCase {
    // result is the return expected from moveObject. end is the expected position before the
    // case's offset is added.
    const char* name;
    Vector direction;
    std::vector<Vector> obstacles;
    int result;
    Vector end;
};

TEST_F(WorldManagerTest, AvoidingMoverSlidesAlongTheObstacle) {
    const float d = 0.70710678f;
    const AvoidCase cases[] = {
        {"head-on stays in place", Vector(1, 0), {Vector(6, 5)}, 0, Vector(5, 5)},
        {"diagonal slides down", Vector(d, d), {Vector(6, 5)}, 0, Vector(5, 6)},
        {"corner turns back along x", Vector(d, d), {Vector(6, 6)}, 0, Vector(5 - d, 5 + d)},
        {"slide blocked too", Vector(d, d), {Vector(6, 5), Vector(5, 6)}, -1, Vector(5, 5)},
    };
    float shift = 0;
    // Each case is shifted 20 more along x, to keep the cases apart. With speed 1 and avoidance
    // on, the slid positions in the table are still one unit from the start: (5,6) and (5 - d, 5 +
    // d) alike. A head-on step with nothing to slide along stays put and still returns 0.
    for (const AvoidCase& c : cases) {
        shift += 20;
        const Vector offset(shift, 0);
        Probe* mover = new Probe(Vector(5, 5) + offset);
        mover->setAvoidCollisions(true);
        mover->setDirection(c.direction);
        mover->setSpeed(1);
        std::vector<Probe*> obstacles;
        for (const Vector& at : c.obstacles) {
            obstacles.push_back(new Probe(at + offset));
        }
        LogCapture log(5);
        EXPECT_EQ(world.moveObject(mover, mover->predictPosition()), c.result) << c.name;
        expectVector(mover->getPosition(), c.end + offset, c.name);
        // Only the position changes; the stored direction is kept, and no obstacle receives a
        // collision event. The double-collision message appears only in the case where the slide
        // is blocked too, with result -1.
        EXPECT_EQ(mover->getDirection(), c.direction) << c.name;
        for (const Probe* obstacle : obstacles) {
            EXPECT_EQ(obstacle->count(gv::COLLISION_EVENT), 0) << c.name;
        }
        EXPECT_EQ(log.contains(
                      "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move."),
                  c.result == -1)
            << c.name;
    }
}

TEST_F(WorldManagerTest, SlideIntoASoftObjectCollidesWithIt) {
    const float d = 0.70710678f;
    Probe* mover = new Probe(Vector(5, 5));
    mover->setAvoidCollisions(true);
    mover->setVelocity(Vector(d, d));
    new Probe(Vector(6, 5));
    Probe* soft = new Probe(Vector(5, 6), gv::SOFT);
    // The slide to (5,6) lands on a SOFT object, which a HARD mover may overlap. The move
    // succeeds, and the mover and the soft object get one collision event each.
    EXPECT_EQ(world.moveObject(mover, mover->predictPosition()), 0);
    expectVector(mover->getPosition(), Vector(5, 6), "slid onto the soft object");
    EXPECT_EQ(soft->count(gv::COLLISION_EVENT), 1);
    EXPECT_EQ(mover->count(gv::COLLISION_EVENT), 1);
}

TEST_F(WorldManagerTest, OnlyHardAvoidersSlide) {
    const float d = 0.70710678f;
    Probe* plain = new Probe(Vector(5, 5));
    plain->setVelocity(Vector(d, d));
    new Probe(Vector(6, 5));
    // Without avoidance, the diagonal step into a HARD object is simply refused.
    EXPECT_EQ(world.moveObject(plain, plain->predictPosition()), -1);
    EXPECT_EQ(plain->getPosition(), Vector(5, 5));

    Probe* soft = new Probe(Vector(25, 5), gv::SOFT);
    soft->setAvoidCollisions(true);
    soft->setVelocity(Vector(d, d));
    new Probe(Vector(26, 5));
    // A SOFT mover is not blocked by the HARD object, so it takes the full diagonal step instead
    // of sliding.
    EXPECT_EQ(world.moveObject(soft, soft->predictPosition()), 0);
    expectVector(soft->getPosition(), Vector(25 + d, 5 + d), "soft avoider passes through");
}

// ---- The update ----

TEST_F(WorldManagerTest, UpdateMovesByVelocityThenAccelerates) {
    Probe* object = new Probe(Vector(10, 10));
    object->setVelocity(Vector(1, 0));
    object->setAcceleration(Vector(1, 0));
    // update moves by the current velocity, then applies the acceleration. x goes from 10 to 11 at
    // speed 1, the speed becomes 2, and the next frame goes from 11 to 13.
    world.update();
    expectVector(object->getPosition(), Vector(11, 10), "first frame moves at the old speed");
    EXPECT_FLOAT_EQ(object->getSpeed(), 2);
    world.update();
    expectVector(object->getPosition(), Vector(13, 10), "second frame");
}

TEST_F(WorldManagerTest, UpdateLeavesStillObjectsAlone) {
    Probe* first = new Probe(Vector(5, 5));
    Probe* second = new Probe(Vector(5, 5));
    // Overlapping objects with no velocity are not moved, so no collision events are sent.
    world.update();
    EXPECT_TRUE(first->received.empty());
    EXPECT_TRUE(second->received.empty());
}

TEST_F(WorldManagerTest, UpdateFollowsPaths) {
    Probe* object = new Probe(Vector(0, 0));
    gv::Path path;
    path.setNodes({Vector(2, 0), Vector(2, 2)});
    object->setPath(path);
    object->setSpeed(1);
    object->setFollowPath(true);
    // Six frames at speed 1 cover the 4 units of path. The object ends on (2,2) with following off
    // and zero velocity.
    for (int frame = 0; frame < 6; frame++) {
        world.update();
    }
    EXPECT_EQ(object->getPosition(), Vector(2, 2));
    EXPECT_FALSE(object->getFollowPath());
    EXPECT_EQ(object->getVelocity(), Vector(0, 0));
}

TEST_F(WorldManagerTest, HandlersMayChangeTheWorldDuringAnUpdate) {
    // First in the pass, the trigger runs into a SOFT bell whose handler changes the world.
    Probe* trigger = new Probe(Vector(5, 5));
    trigger->setVelocity(Vector(1, 0));
    Probe* bell = new Probe(Vector(6, 5), gv::SOFT);
    Probe* marked = new Probe(Vector(0, 10), gv::SPECTRAL);
    Probe* sleeper = new Probe(Vector(0, 20), gv::SPECTRAL);
    marked->setVelocity(Vector(1, 0));
    sleeper->setVelocity(Vector(1, 0));
    Vector markedEnd;
    marked->onDestroy = [&](Probe& self) { markedEnd = self.getPosition(); };
    Probe* spawned = nullptr;
    // The bell's handler acts once. During the pass it creates a moving object, marks marked and
    // deactivates sleeper.
    bell->onEvent = [&](Probe&, const gv::Event*) {
        if (spawned) {
            return;
        }
        spawned = new Probe(Vector(50, 50), gv::SPECTRAL);
        spawned->setVelocity(Vector(0, 1));
        world.markForDelete(marked);
        sleeper->setActive(false);
    };

    world.update();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(trigger->getPosition(), Vector(6, 5));
    EXPECT_EQ(markedEnd, Vector(1, 10)) << "moved in the frame it was marked, then deleted";
    EXPECT_EQ(occurrences(world.getAllObjects(true), marked), 0);
    EXPECT_EQ(sleeper->getPosition(), Vector(1, 20)) << "deactivated during the pass, still moved in it";
    EXPECT_EQ(spawned->getPosition(), Vector(50, 50)) << "created during the pass, not moved in it";

    // On the next frame the newcomer moves by (0,1), and the now inactive sleeper stays where it
    // is.
    world.update();
    EXPECT_EQ(spawned->getPosition(), Vector(50, 51));
    EXPECT_EQ(sleeper->getPosition(), Vector(1, 20));
}

// ---- Deletion ----

TEST_F(WorldManagerTest, MarkedObjectsAreDeletedOnceAtTheEndOfTheUpdate) {
    Probe* object = journaled("object", Vector(5, 5));
    // Marking twice still gives one deletion. The object stays listed until update deletes it, and
    // a further update deletes nothing.
    EXPECT_EQ(world.markForDelete(object), 0);
    EXPECT_EQ(world.markForDelete(object), 0);
    EXPECT_EQ(occurrences(world.getAllObjects(), object), 1);
    world.update();
    EXPECT_EQ(deletions("object"), 1);
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
    world.update();
    EXPECT_EQ(deletions("object"), 1);
}

TEST_F(WorldManagerTest, ObjectsMarkedByDestructorsGoInTheSameWalk) {
    Probe* first = journaled("first", Vector(1, 1));
    Probe* second = journaled("second", Vector(2, 2));
    Probe* third = journaled("third", Vector(3, 3));
    first->onDestroy = [&](Probe&) {
        journal.push_back("first:deleted");
        world.markForDelete(second);
        world.markForDelete(third);
        // A newcomer marked from a destructor is deleted in the same walk.
        Probe* newcomer = journaled("newcomer", Vector(4, 4));
        world.markForDelete(newcomer);
    };
    // third and first are deleted in the order they were marked. first's destructor marks second,
    // marks the already deleted third again, and creates and marks a newcomer. The same walk then
    // deletes second and the newcomer, and third only once.
    world.markForDelete(third);
    world.markForDelete(first);
    world.update();
    const std::vector<std::string> expected = {"third:deleted", "first:deleted", "second:deleted",
                                               "newcomer:deleted"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

// An object that always lives at one address, as the heap may give a deleted object's memory
// to the next new one.
class Recycled : public Probe {
public:
    using Probe::Probe;
    // Every allocation returns the same static buffer and deallocation frees nothing, so only one
    // Recycled may be alive at a time.
    static void* operator new(std::size_t) {
        static std::aligned_storage_t<sizeof(Recycled), alignof(Recycled)> slot;
        return &slot;
    }
    static void operator delete(void*) {}
};

TEST_F(WorldManagerTest, ANewObjectAtADeletedObjectsAddressIsDeletedInTheSameWalk) {
    Probe* early = new Recycled(Vector(1, 1));
    Probe* late = journaled("late", Vector(2, 2));
    Object* newcomer = nullptr;
    // The newcomer made in late's destructor takes early's address. The test expects it to be
    // deleted in the same walk rather than skipped as an address already handled, which leaves the
    // world empty.
    late->onDestroy = [&](Probe&) {
        newcomer = new Recycled(Vector(3, 3));
        world.markForDelete(newcomer);
    };
    world.markForDelete(early);
    world.markForDelete(late);
    world.update();
    ASSERT_EQ(newcomer, early);
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

TEST_F(WorldManagerTest, AMarkedObjectDeletedElsewhereIsNotDeletedAgain) {
    Probe* object = journaled("object", Vector(5, 5));
    world.markForDelete(object);
    // Deleted directly after being marked; the update must not delete it again, so the journal
    // shows one deletion.
    delete object;
    world.update();
    EXPECT_EQ(deletions("object"), 1);
}

// ---- Start-up and shut-down ----

TEST_F(WorldManagerTest, ShutDownDeletesEveryObjectOnce) {
    journaled("active", Vector(1, 1));
    Probe* inactive = journaled("inactive", Vector(2, 2));
    inactive->setActive(false);
    Probe* marked = journaled("marked", Vector(3, 3));
    world.markForDelete(marked);
    // Shut-down deletes the active, inactive and marked objects once each and drops the marks, so
    // an update after restart deletes nothing more.
    world.shutDown();
    EXPECT_EQ(deletions("active"), 1);
    EXPECT_EQ(deletions("inactive"), 1);
    EXPECT_EQ(deletions("marked"), 1);
    ASSERT_EQ(world.startUp(), 0);
    world.update();
    EXPECT_EQ(deletions("marked"), 1);
}

TEST_F(WorldManagerTest, ShutDownAlsoDeletesWhatDestructorsCreate) {
    Probe* hero = journaled("hero", Vector(1, 1));
    // The banner is created from a destructor during shut-down. Shut-down deletes it too, so the
    // restarted world is empty.
    hero->onDestroy = [this](Probe&) {
        journal.push_back("hero:deleted");
        // Like a hero whose death puts up a banner.
        journaled("banner", Vector(40, 12));
    };
    world.shutDown();
    EXPECT_EQ(deletions("hero"), 1);
    EXPECT_EQ(deletions("banner"), 1);
    ASSERT_EQ(world.startUp(), 0);
    EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

TEST_F(WorldManagerTest, StartUpResetsTheWorldSettings) {
    LogCapture log;
    Probe* object = new Probe(Vector(5, 5));
    setUpGameView();
    world.setViewFollowing(object);
    // A second startUp while running logs, returns 0 and keeps the settings. Only start-up after a
    // shut-down resets boundary, view, slack and the followed object.
    EXPECT_EQ(world.startUp(), 0);
    EXPECT_TRUE(log.contains("WorldManager::startup(): already started."));
    EXPECT_EQ(world.getBoundary(), Box(Vector(0, 0), 256, 96));

    world.shutDown();
    ASSERT_EQ(world.startUp(), 0);
    EXPECT_EQ(world.getBoundary(), Box());
    EXPECT_EQ(world.getView(), Box());
    EXPECT_EQ(world.getViewSlack(), Vector(0, 0));
    EXPECT_EQ(world.getViewFollowing(), nullptr);
}

TEST_F(WorldManagerTest, AllObjectsListsActiveBeforeInactive) {
    Probe* sleeping = new Probe;
    Probe* awake = new Probe;
    // getAllObjects() lists active objects only; with true, the inactive ones follow after them.
    sleeping->setActive(false);
    EXPECT_EQ(contents(world.getAllObjects()), std::vector<Object*>({awake}));
    EXPECT_EQ(contents(world.getAllObjects(true)), std::vector<Object*>({awake, sleeping}));
}

TEST_F(WorldManagerTest, WorldEventsNeedRegistration) {
    struct Case {
        std::string type;
        bool valid;
        const char* message;
    };
    // isValid refuses keyboard, mouse and step with one message, and out and collision with
    // another. It accepts gv-view and custom types without logging anything.
    const Case cases[] = {
        {"gv-keyboard", false, "WorldManager::isValid(): WorldManager does not handle gv-keyboard"},
        {"gv-mouse", false, "WorldManager::isValid(): WorldManager does not handle gv-mouse"},
        {"gv-step", false, "WorldManager::isValid(): WorldManager does not handle gv-step"},
        {"gv-out", false, "WorldManager::isValid(): Event gv-out handled automatically."},
        {"gv-collision", false, "WorldManager::isValid(): Event gv-collision handled automatically."},
        {"gv-view", true, nullptr},
        {"playerevent", true, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(world.isValid(c.type), c.valid) << c.type;
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.type;
        } else {
            EXPECT_EQ(log.text(), "") << c.type;
        }
    }
    LogCapture log;
    Probe* listener = new Probe;
    listener->registerInterest("playerevent");
    // A keyboard event sent through the world reaches nobody, even though a listener is registered
    // for another type.
    const gv::EventKeyboard key;
    EXPECT_EQ(world.onEvent(&key), 0);
    EXPECT_TRUE(listener->received.empty());
}

// ---- The view ----

TEST_F(WorldManagerTest, FollowedObjectScrollsTheViewBeyondTheSlack) {
    setUpGameView();
    Probe* hero = new Probe(Vector(40, 12));
    ASSERT_EQ(world.setViewFollowing(hero), 0);
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));

    // An 80 by 24 view with slack 1/3 gives a dead zone of 26.67 by 8 around the view centre. From
    // centre (40,12) the right edge is 53.33, so moving to x 54.5 scrolls the corner by 1.1667. y
    // 20 passes the lower edge 16 by 4. Moving to (10,2) would put the corner below zero, so it is
    // clamped to (0,0); far right, it stops at 256 - 80 = 176 and 96 - 24 = 72.
    world.moveObject(hero, Vector(54.5f, 12));
    expectVector(world.getView().getCorner(), Vector(1.1667f, 0), "pushed right");
    world.moveObject(hero, Vector(50, 12));
    expectVector(world.getView().getCorner(), Vector(1.1667f, 0), "back within the slack");
    world.moveObject(hero, Vector(50, 20));
    expectVector(world.getView().getCorner(), Vector(1.1667f, 4), "pushed down");
    world.moveObject(hero, Vector(10, 2));
    expectVector(world.getView().getCorner(), Vector(0, 0), "pushed back to the corner");
    world.moveObject(hero, Vector(255, 95));
    expectVector(world.getView().getCorner(), Vector(176, 72), "stopped at the boundary");
}

TEST_F(WorldManagerTest, SlackEdgesAreInclusive) {
    setUpGameView();
    // 40 + (80 / 3) / 2 = 53.33 is exactly the right slack edge, and reaching it does not scroll.
    const float edge = 40 + (1.0f / 3) * 80 * 0.5f;
    Probe* hero = new Probe(Vector(40, 12), gv::SPECTRAL);
    world.setViewFollowing(hero);
    world.moveObject(hero, Vector(edge, 12));
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));
}

TEST_F(WorldManagerTest, SlackOfZeroCentresAndOneScrollsAtTheEdge) {
    setUpGameView();
    Probe* hero = new Probe(Vector(100, 50), gv::SPECTRAL);
    // Slack 0 recentres on every move: (103,51) minus half the view (40,12) gives (63,39). Slack 1
    // makes the dead zone the whole view, 63 to 143 by 39 to 63. So (142,62) leaves the view where
    // it is, and (145,65) scrolls it by 2 each way.
    world.setViewSlack(Vector(0, 0));
    world.setViewFollowing(hero);
    world.moveObject(hero, Vector(103, 51));
    expectVector(world.getView().getCorner(), Vector(63, 39), "centred on every move");

    world.setViewSlack(Vector(1, 1));
    world.moveObject(hero, Vector(142, 62));
    expectVector(world.getView().getCorner(), Vector(63, 39), "still in view");
    world.moveObject(hero, Vector(145, 65));
    expectVector(world.getView().getCorner(), Vector(65, 41), "left the view");
}

TEST_F(WorldManagerTest, SetViewPositionKeepsTheViewInTheWorld) {
    setUpGameView();
    struct Case {
        Vector centre;
        Vector corner;
    };
    // The corner is the centre minus (40,12), clamped to 0 to 176 across and 0 to 72 down. So
    // (100,50) gives (60,38) and (-50,30) gives (0,18), with the width staying 80.
    const Case cases[] = {
        {Vector(0, 0), Vector(0, 0)},
        {Vector(1000, 1000), Vector(176, 72)},
        {Vector(100, 50), Vector(60, 38)},
        {Vector(-50, 30), Vector(0, 18)},
    };
    for (const Case& c : cases) {
        world.setViewPosition(c.centre);
        EXPECT_EQ(world.getView().getCorner(), c.corner) << c.centre.getX() << "," << c.centre.getY();
        EXPECT_EQ(world.getView().getHorizontal(), 80);
    }
    // A view wider and taller than the world cannot fit inside it; the test expects the corner
    // pinned at (0,0).
    world.setView(Box(Vector(5, 5), 300, 100));
    world.setViewPosition(Vector(128, 48));
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));
}

TEST_F(WorldManagerTest, ViewFollowingNeedsAnObjectInTheWorld) {
    setUpGameView();
    world.shutDown();
    Object* outsider = new Object;
    ASSERT_EQ(world.startUp(), 0);
    setUpGameView();

    Probe* hero = new Probe(Vector(40, 12));
    Probe* sleeper = new Probe(Vector(100, 50));
    sleeper->setActive(false);
    ASSERT_EQ(world.setViewFollowing(hero), 0);
    // An object made while the world was down is refused, and hero stays followed. An inactive
    // object is accepted, and the view recentres on (100,50), giving corner (60,38).
    EXPECT_EQ(world.setViewFollowing(outsider), -1);
    EXPECT_EQ(world.getViewFollowing(), hero);
    EXPECT_EQ(world.setViewFollowing(sleeper), 0);
    EXPECT_EQ(world.getView().getCorner(), Vector(60, 38));

    // Following nullptr stops the following, so moving the former target leaves the view where it
    // is.
    EXPECT_EQ(world.setViewFollowing(nullptr), 0);
    world.moveObject(sleeper, Vector(200, 90));
    EXPECT_EQ(world.getView().getCorner(), Vector(60, 38));
    delete outsider;
}

TEST_F(WorldManagerTest, DeletedFollowedObjectStopsTheFollowing) {
    setUpGameView();
    Probe* hero = new Probe(Vector(40, 12));
    world.setViewFollowing(hero);
    // Deleting the followed object in update clears getViewFollowing.
    world.markForDelete(hero);
    world.update();
    EXPECT_EQ(world.getViewFollowing(), nullptr);

    // Whatever is made next, even at the same address, does not drag the view along.
    for (int i = 0; i < 8; i++) {
        Probe* newcomer = new Probe(Vector(40, 12 + 2 * i), gv::SPECTRAL);
        world.moveObject(newcomer, Vector(200, 90));
    }
    EXPECT_EQ(world.getView().getCorner(), Vector(0, 0));
}

TEST_F(WorldManagerTest, SlackOutsideZeroToOneIsStoredWithAWarning) {
    LogCapture log;
    // Slack out of range is stored as given, not clamped, and a warning is logged.
    world.setViewSlack(Vector(1.5f, 0.5f));
    EXPECT_EQ(world.getViewSlack(), Vector(1.5f, 0.5f));
    EXPECT_TRUE(log.contains("WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]"));
}

TEST_F(WorldManagerTest, ViewConversionsAreInverse) {
    const Vector corners[] = {Vector(0, 0), Vector(1.1667f, 4), Vector(176, 72)};
    // For three corners, including the fractional 1.1667, the view origin maps to the corner and
    // back, and a point survives the round trip.
    for (const Vector& corner : corners) {
        world.setView(Box(corner, 80, 24));
        const Vector point(13.25f, 7.5f);
        EXPECT_EQ(gv::worldToView(gv::viewToWorld(point)), point);
        EXPECT_EQ(gv::viewToWorld(Vector(0, 0)), corner);
        EXPECT_EQ(gv::worldToView(corner), Vector(0, 0));
    }
}

// ---- Drawing ----

TEST_F(WorldManagerTest, DrawGoesLayerByLayerWithinTheView) {
    // The view spans x 10 to 30 and y 10 to 20.
    world.setView(Box(Vector(10, 10), 20, 10));
    std::vector<std::string> drawn;
    auto drawable = [&](const std::string& name, Vector position, int altitude) {
        Probe* probe = new Probe(position);
        probe->setAltitude(altitude);
        probe->onDraw = [&drawn, name](Probe&) { drawn.push_back(name); };
        return probe;
    };
    drawable("top", Vector(15, 15), 4);
    drawable("bottom", Vector(15, 15), 0);
    drawable("middle first", Vector(20, 12), 2);
    drawable("middle second", Vector(29, 19), 2);
    // At x 30.5 the box starts at 30 and touches the view's edge, so it is drawn. At 31 it starts
    // at 30.5 and is not.
    drawable("touching the edge", Vector(30.5f, 15), 2);
    drawable("outside", Vector(31, 15), 2);
    drawable("invisible", Vector(15, 15), 2)->setVisible(false);
    drawable("inactive", Vector(15, 15), 2)->setActive(false);
    world.draw();
    // Drawing goes from altitude 0 up to 4, in creation order within each altitude. The outside
    // object, the invisible one and the inactive one are skipped.
    const std::vector<std::string> expected = {"bottom", "middle first", "middle second", "touching the edge",
                                               "top"};
    EXPECT_EQ(drawn, expected);
}

} // namespace
