/*
 * Tests for gv::Object run inside the WorldTest fixture, so each object built here is filed in the
 * running world's scene graph as it is made. The cases cover ids and default attributes, and the
 * per-attribute modified flags that setters raise and clearModified lowers. They also cover range
 * checks on altitude and solidness, and how a velocity is split into speed and direction and
 * rebuilt from them. Event interest goes to whichever manager delivers that type. Path following
 * is driven through setPath, advancePath and path events; Probe is used where the test must count
 * or inspect the events an object received.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/path/EventPath.h"
#include "engine/path/Path.h"
#include "engine/world/Object.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"
#include "tests/support/VectorExpect.h"
#include "tests/world/worldTestSupport.h"

using gv::Object;
using gv::Vector;
using gvtest::expectVector;
using gvtest::LogCapture;
using worldtest::occurrences;
using worldtest::Probe;

namespace {

class ObjectTest : public worldtest::WorldTest {};

// Builds a path from the given nodes. The tests rely on a fresh path starting at node index 0; a
// default gv::Path with no nodes already reports isDone.
gv::Path pathThrough(std::vector<Vector> nodes) {
    gv::Path path;
    path.setNodes(nodes);
    return path;
}

// An event of a type the object does not know about, for delivery checks.
class GameEvent : public gv::Event {
public:
    // Sets only the type string, so a handler that checks the type and then casts sees a plain
    // Event. BaseHandlerIgnoresOtherEvents uses this to send a PATH_EVENT that is not an
    // EventPath.
    explicit GameEvent(const std::string& type) { setType(type); }
};

// Every object draws its id from one shared counter, so three objects made in a row get n, n+1 and
// n+2, whatever n earlier tests left behind; for n itself, only n >= 1 is checked.
TEST_F(ObjectTest, IdsCountUpFromOneCounter) {
    const Object first;
    const Object second;
    const Object third;
    EXPECT_GE(first.getId(), 1);
    EXPECT_EQ(second.getId(), first.getId() + 1);
    EXPECT_EQ(third.getId(), first.getId() + 2);
}

TEST_F(ObjectTest, NewObjectHasDefaultsAndIsFiled) {
    // Made with new and not deleted here: construction files the pointer in the world's sets,
    // which the end of the test checks.
    Object* object = new Object;
    EXPECT_EQ(object->getType(), "(Undefined)");
    EXPECT_TRUE(object->isActive());
    EXPECT_TRUE(object->isVisible());
    EXPECT_EQ(object->getBox(), gv::Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(object->getPosition(), Vector(1, 1));
    EXPECT_EQ(object->getDirection(), Vector(0, 0));
    EXPECT_EQ(object->getSpeed(), 0);
    EXPECT_EQ(object->getAcceleration(), Vector(0, 0));
    EXPECT_EQ(object->getAltitude(), 2);
    EXPECT_EQ(object->getSolidness(), gv::HARD);
    EXPECT_TRUE(object->isSolid());
    EXPECT_FALSE(object->getNoSoft());
    EXPECT_FALSE(object->getAvoidCollisions());
    EXPECT_FALSE(object->getFollowPath());
    EXPECT_TRUE(object->getPath().isDone());
    // A new object has every attribute flagged as modified, from index 0 to ATTRIBUTE_COUNT - 1,
    // so the combined isModified() query is true too.
    for (int i = 0; i < gv::ATTRIBUTE_COUNT; i++) {
        EXPECT_TRUE(object->isModified(static_cast<gv::ObjectAttribute>(i))) << "attribute " << i;
    }
    EXPECT_TRUE(object->isModified());

    // The defaults put the object in the active set, in the solid set (HARD counts as solid), in
    // the visible set for its altitude 2 and in the "(Undefined)" type list. Each is counted, so a
    // duplicate entry fails as well as a missing one.
    gv::SceneGraph& scene = world.getSceneGraph();
    EXPECT_EQ(occurrences(scene.activeObjects(), object), 1);
    EXPECT_EQ(occurrences(scene.solidObjects(), object), 1);
    EXPECT_EQ(occurrences(scene.visibleObjects(2), object), 1);
    EXPECT_EQ(occurrences(scene.objectsOfType("(Undefined)"), object), 1);
}

TEST_F(ObjectTest, ModifiedFlagsTrackSetters) {
    Probe object;
    // Clearing first makes the check exact: setSpeed raises only SPEED, not DIRECTION, and the
    // overall query reports any raised flag.
    object.clearModified();
    EXPECT_FALSE(object.isModified());
    object.setSpeed(2);
    EXPECT_TRUE(object.isModified(gv::SPEED));
    EXPECT_FALSE(object.isModified(gv::DIRECTION));
    EXPECT_TRUE(object.isModified());
}

TEST_F(ObjectTest, ObjectMadeBeforeStartUpStaysOutsideTheWorld) {
    // With the world shut down, construction still succeeds but the object is not inserted. The
    // capture is opened first so that it catches the two-line warning written during construction.
    world.shutDown();
    Object* outsider = nullptr;
    {
        LogCapture log(2);
        outsider = new Object;
        EXPECT_TRUE(log.contains("WorldManager::insertObject(): Warning! Not adding Object " +
                                 std::to_string(outsider->getId())));
        EXPECT_TRUE(log.contains("                              because WorldManager not started."));
    }
    // Restarting does not pick up objects made while the world was stopped. getAllObjects(true),
    // which includes inactive objects, does not list this one.
    ASSERT_EQ(world.startUp(), 0);
    EXPECT_EQ(occurrences(world.getAllObjects(true), outsider), 0);

    // Not filed, so the scene graph refuses to move it and the object stays as it was.
    EXPECT_EQ(outsider->setActive(false), -1);
    // The refused setActive returns -1 and leaves the flag at true, so the attribute does not
    // claim a state the sets never took.
    EXPECT_TRUE(outsider->isActive());
    // The world never filed this object, so the test deletes it itself.
    delete outsider;
}

TEST_F(ObjectTest, AltitudeMustBeZeroToFour) {
    LogCapture log;
    Object object;
    // Starting from 3 rather than the default 2 shows that a refused value keeps the last accepted
    // altitude. For both 5 and -1, the log names the value and the range.
    object.setAltitude(3);
    for (const int refused : {5, -1}) {
        EXPECT_EQ(object.setAltitude(refused), -1);
        EXPECT_EQ(object.getAltitude(), 3);
        EXPECT_TRUE(log.contains("Object::setAltitude(): Altitude " + std::to_string(refused) +
                                 " not in range [0,4].  Ignored."));
    }
    // Setting the current value again is accepted, and 0 is the low end of the inclusive range
    // [0,4].
    EXPECT_EQ(object.setAltitude(3), 0);
    EXPECT_EQ(object.setAltitude(0), 0);
    EXPECT_EQ(object.getAltitude(), 0);
}

TEST_F(ObjectTest, SolidnessMustBeKnown) {
    LogCapture log;
    Object object;
    for (const int refused : {3, -1}) {
        // Neither 3 nor -1 is one of the three solidness values. Each is refused with -1 and a log
        // line, and the solidness stays HARD.
        EXPECT_EQ(object.setSolidness(static_cast<gv::Solidness>(refused)), -1);
        EXPECT_EQ(object.getSolidness(), gv::HARD);
        EXPECT_TRUE(log.contains("Object::setSolidness(): Solidness " + std::to_string(refused) +
                                 " not one of HARD, SOFT or SPECTRAL."));
    }
    // SOFT still counts as solid; only SPECTRAL makes isSolid false.
    EXPECT_EQ(object.setSolidness(gv::SOFT), 0);
    EXPECT_TRUE(object.isSolid());
    EXPECT_EQ(object.setSolidness(gv::SPECTRAL), 0);
    EXPECT_FALSE(object.isSolid());
}

TEST_F(ObjectTest, VelocitySplitsIntoSpeedAndDirection) {
    Probe object(Vector(2, 2));
    object.clearModified();
    // (3,4) splits into speed 5 and unit direction (0.6,0.8), and getVelocity multiplies them
    // back. predictPosition adds the velocity to the position, (2,2) + (3,4) = (5,6), without
    // moving the object, and both SPEED and DIRECTION are flagged.
    object.setVelocity(Vector(3, 4));
    EXPECT_FLOAT_EQ(object.getSpeed(), 5);
    expectVector(object.getDirection(), Vector(0.6f, 0.8f), "direction");
    expectVector(object.getVelocity(), Vector(3, 4), "velocity");
    expectVector(object.predictPosition(), Vector(5, 6), "prediction");
    EXPECT_EQ(object.getPosition(), Vector(2, 2));
    EXPECT_TRUE(object.isModified(gv::SPEED));
    EXPECT_TRUE(object.isModified(gv::DIRECTION));

    object.setVelocity(Vector(1, 1));
    // (1,1) gives speed sqrt(2) and direction (1/sqrt 2, 1/sqrt 2), about 0.7071 on each axis.
    EXPECT_FLOAT_EQ(object.getSpeed(), std::sqrt(2.0f));
    expectVector(object.getDirection(), Vector(0.70710678f, 0.70710678f), "diagonal");

    // A zero velocity gives speed 0 and a zero direction, not an undefined normalised one.
    object.setVelocity(Vector(0, 0));
    EXPECT_EQ(object.getSpeed(), 0);
    EXPECT_EQ(object.getDirection(), Vector(0, 0));

    // A negative speed moves backwards.
    object.setVelocity(Vector(1, 0));
    // Direction (1,0) with speed -2 is a velocity of (-2,0), so the prediction from (2,2) is
    // (0,2).
    object.setSpeed(-2);
    EXPECT_EQ(object.predictPosition(), Vector(0, 2));
}

TEST_F(ObjectTest, AccelerationChangesVelocity) {
    Probe object;
    object.setVelocity(Vector(1, 0));
    object.clearModified();
    // With no acceleration set, applying it changes nothing and raises no modified flag.
    object.applyAcceleration();
    EXPECT_FALSE(object.isModified());

    // Each call adds the acceleration once to the velocity: (1,0) + (0,1) = (1,1) with speed
    // sqrt(2), then (1,2) after the second call.
    object.setAcceleration(Vector(0, 1));
    object.applyAcceleration();
    expectVector(object.getVelocity(), Vector(1, 1), "after one frame");
    EXPECT_FLOAT_EQ(object.getSpeed(), std::sqrt(2.0f));
    object.applyAcceleration();
    expectVector(object.getVelocity(), Vector(1, 2), "after two frames");
}

TEST_F(ObjectTest, InterestGoesToTheManagerThatDeliversTheType) {
    Probe object;
    // The custom type is registered with the world manager and the step type with the game
    // manager. Each manager's onEvent returns the number of objects it delivered to.
    ASSERT_EQ(object.registerInterest("playerevent"), 0);
    ASSERT_EQ(object.registerInterest(gv::STEP_EVENT), 0);

    const GameEvent playerEvent("playerevent");
    EXPECT_EQ(world.onEvent(&playerEvent), 1);
    const gv::EventStep step(7);
    // Step events reach the object only through the game manager; the world delivers a step to
    // nobody, so the object counts exactly one of each type.
    EXPECT_EQ(gv::GameManager::getInstance().onEvent(&step), 1);
    EXPECT_EQ(world.onEvent(&step), 0);
    EXPECT_EQ(object.count("playerevent"), 1);
    EXPECT_EQ(object.count(gv::STEP_EVENT), 1);
}

TEST_F(ObjectTest, RefusedRegistrationsChangeNothing) {
    struct Case {
        std::string type;
        std::vector<std::string> lines;
    };
    // The world refuses interest in gv-collision and gv-out, because it sends them itself.
    // Registering returns -1; gv-collision also logs the manager's own refusal line.
    const Case cases[] = {
        {"gv-collision",
         {"WorldManager::isValid(): Event gv-collision handled automatically.",
          "Manager(WorldManager)::registerInterest(): Event 'gv-collision' not valid for this Manager"}},
        {"gv-out", {"WorldManager::isValid(): Event gv-out handled automatically."}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Probe object;
        // Flags are cleared first, so the check shows that the refused call left EVENTS untouched.
        object.clearModified();
        EXPECT_EQ(object.registerInterest(c.type), -1) << c.type;
        EXPECT_FALSE(object.isModified(gv::EVENTS)) << c.type;
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(log.contains(line)) << c.type << ": " << line;
        }
        // Never registered, so there is nothing to take back.
        EXPECT_EQ(object.unregisterInterest(c.type), -1) << c.type;
    }
}

TEST_F(ObjectTest, AtMostOneHundredRegistrations) {
    LogCapture log;
    Probe object;
    // Registering the same type again takes a new slot each time. MAX_OBJECT_EVENTS registrations
    // of "busy" fill the table, and the next one, for any type, is refused with a log naming the
    // maximum of 100.
    for (int i = 0; i < gv::MAX_OBJECT_EVENTS; i++) {
        ASSERT_EQ(object.registerInterest("busy"), 0) << i;
    }
    EXPECT_EQ(object.registerInterest("more"), -1);
    EXPECT_TRUE(
        log.contains("Object::registerInterest(): maximum (100) reached, cannot register for event 'more'"));
    const GameEvent busy("busy");
    // Each of the 100 registrations is a separate delivery, so one event reaches the object 100
    // times and the world reports 100.
    EXPECT_EQ(world.onEvent(&busy), 100);

    // Unregistering "busy" frees room for at least one more registration.
    ASSERT_EQ(object.unregisterInterest("busy"), 0);
    EXPECT_EQ(object.registerInterest("more"), 0);
}

TEST_F(ObjectTest, UnregisteringKeepsTheOtherTypes) {
    LogCapture log;
    Probe object;
    for (const char* type : {"first", "middle", "last"}) {
        ASSERT_EQ(object.registerInterest(type), 0);
    }
    object.clearModified();
    // Removing the middle entry raises EVENTS. A second removal finds nothing, returns -1 and
    // logs.
    EXPECT_EQ(object.unregisterInterest("middle"), 0);
    EXPECT_TRUE(object.isModified(gv::EVENTS));
    EXPECT_EQ(object.unregisterInterest("middle"), -1);
    EXPECT_TRUE(log.contains("Object::unregisterInterest(): event 'middle' not previously registered"));
    // All three types are sent, but only the two still registered arrive; the first and last keep
    // working after the middle entry is removed.
    for (const char* type : {"first", "middle", "last"}) {
        const GameEvent event(type);
        world.onEvent(&event);
    }
    EXPECT_EQ(object.count("first"), 1);
    EXPECT_EQ(object.count("middle"), 0);
    EXPECT_EQ(object.count("last"), 1);
}

TEST_F(ObjectTest, DestructionUnregistersEverything) {
    // Once update has deleted the object, neither manager delivers to anyone, both return 0; this
    // holds for the duplicated STEP_EVENT registration as well.
    Probe* object = new Probe;
    object->registerInterest(gv::STEP_EVENT);
    object->registerInterest(gv::STEP_EVENT);
    object->registerInterest("playerevent");
    // markForDelete only marks the object; the deletion happens in the following update.
    world.markForDelete(object);
    world.update();

    const gv::EventStep step;
    EXPECT_EQ(gv::GameManager::getInstance().onEvent(&step), 0);
    const GameEvent playerEvent("playerevent");
    EXPECT_EQ(world.onEvent(&playerEvent), 0);
}

TEST_F(ObjectTest, FollowPathSteersAtTheCurrentNode) {
    Object object;
    object.setPosition(Vector(0, 0));
    // setPath steers at once, whatever the follow flag: from (0,0) towards the first node (0,4),
    // the direction becomes (0,1).
    object.setPath(pathThrough({Vector(0, 4), Vector(9, 9)}));
    object.setFollowPath(false);
    expectVector(object.getDirection(), Vector(0, 1), "steered even when not following");
    object.setFollowPath(true);
    EXPECT_TRUE(object.getFollowPath());
}

TEST_F(ObjectTest, AdvancePathSnapsOntoNearNodesAndSteersAtTheNext) {
    Probe object(Vector(0, 0));
    object.setSpeed(1);
    object.setPath(pathThrough({Vector(0.5f, 0), Vector(5.5f, 0)}));
    object.setFollowPath(true);
    object.clearModified();
    // With speed 1, the first node is 0.5 away, so the object snaps onto (0.5,0). The index moves
    // to 1 and the object steers at (5.5,0). setPath had already set direction (1,0), and only
    // PATH and POSITION are flagged.
    object.advancePath();
    EXPECT_EQ(object.getPosition(), Vector(0.5f, 0));
    EXPECT_EQ(object.getPath().getIndex(), 1);
    expectVector(object.getDirection(), Vector(1, 0), "towards the second node");
    EXPECT_TRUE(object.isModified(gv::PATH));
    EXPECT_TRUE(object.isModified(gv::POSITION));
    EXPECT_FALSE(object.isModified(gv::DIRECTION));
}

TEST_F(ObjectTest, AdvancePathSnapsWithinThreeQuartersOfTheSpeed) {
    struct Case {
        float gap;
        bool snaps;
    };
    // The snap reach is 0.75 times the speed, inclusive. At speed 1, a node 0.75 away is taken
    // (index 1), and one 0.76 away is not, so the index stays 0.
    for (const Case c : {Case{0.75f, true}, Case{0.76f, false}}) {
        Object object;
        object.setPosition(Vector(0, 0));
        object.setSpeed(1);
        object.setPath(pathThrough({Vector(0, c.gap), Vector(0, 10)}));
        object.setFollowPath(true);
        object.advancePath();
        EXPECT_EQ(object.getPath().getIndex(), c.snaps ? 1 : 0) << c.gap;
    }
}

TEST_F(ObjectTest, PathEndStopsTheObject) {
    Object object;
    object.setPosition(Vector(0, 0));
    object.setSpeed(2);
    object.setPath(pathThrough({Vector(1, 0), Vector(2, 0)}));
    object.setFollowPath(true);
    // Speed 2 gives a reach of 1.5. The test expects one call to end on the last node, (2,0), then
    // mark the path done, zero the direction and switch following off.
    object.advancePath();
    EXPECT_EQ(object.getPosition(), Vector(2, 0));
    EXPECT_TRUE(object.getPath().isDone());
    EXPECT_EQ(object.getDirection(), Vector(0, 0));
    EXPECT_FALSE(object.getFollowPath());

    // Following an empty path stops at once: the direction from the velocity is cleared and the
    // flag drops.
    Object empty;
    empty.setVelocity(Vector(1, 0));
    empty.setFollowPath(true);
    empty.advancePath();
    EXPECT_EQ(empty.getDirection(), Vector(0, 0));
    EXPECT_FALSE(empty.getFollowPath());

    // Without setFollowPath(true), advancePath leaves the direction alone.
    Object idle;
    idle.setVelocity(Vector(1, 0));
    idle.advancePath();
    EXPECT_EQ(idle.getDirection(), Vector(1, 0));
}

TEST_F(ObjectTest, PathEventsStartFollowing) {
    Object object;
    object.setPosition(Vector(0, 0));
    gv::EventPath found;
    found.setResult(gv::EventPath::FOUND);
    found.setPath(pathThrough({Vector(3, 0), Vector(3, 3)}));
    // A FOUND result is handled and returns 1. The object takes the event's two-node path, turns
    // following on and steers at (3,0): direction (1,0) from the origin.
    EXPECT_EQ(object.eventHandler(&found), 1);
    EXPECT_TRUE(object.getFollowPath());
    EXPECT_EQ(object.getPath().getNodes().size(), 2u);
    expectVector(object.getDirection(), Vector(1, 0), "towards the first node");

    Object other;
    gv::EventPath none;
    none.setResult(gv::EventPath::NO_PATH);
    // NO_PATH is also handled, but following stays off and the path stays done.
    EXPECT_EQ(other.eventHandler(&none), 1);
    EXPECT_FALSE(other.getFollowPath());
    EXPECT_TRUE(other.getPath().isDone());
}

TEST_F(ObjectTest, BaseHandlerIgnoresOtherEvents) {
    LogCapture log;
    Object object;
    const gv::EventStep step;
    // The base handler does not claim step events. An event typed PATH_EVENT that is not really an
    // EventPath fails the dynamic cast, is logged as an error and returns 0.
    EXPECT_EQ(object.eventHandler(&step), 0);
    const GameEvent fakePath(gv::PATH_EVENT);
    EXPECT_EQ(object.eventHandler(&fakePath), 0);
    EXPECT_TRUE(log.contains("Object::eventHandler(): Error! Dynamic cast to EventPath failed."));
}

} // namespace
