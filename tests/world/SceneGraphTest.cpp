/*
 * Checks the scene graph's sets against object attributes while those attributes change. Each
 * object made in the fixture is filed when it is built. Its setters then move it between the
 * active and inactive sets, the solid set, the visible set for each altitude and the list for each
 * type. expectFiled works out, from one object's attributes, which sets must hold it, so any
 * sequence of changes can be checked against one rule. expectGone checks that a deleted object's
 * address is in none of them. Other cases cover order on re-entry, collision queries, failed
 * removals, and failures that stay quiet once the game is over.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameManager.h"
#include "engine/world/Object.h"
#include "engine/world/SceneGraph.h"
#include "tests/world/worldTestSupport.h"

using gv::Object;
using gv::ObjectList;
using gv::SceneGraph;
using gv::Vector;
using worldtest::contents;
using gvtest::LogCapture;
using worldtest::occurrences;

namespace {

// The only type names the tests use. expectFiled and expectGone scan just these lists, including
// the default type.
const char* const TYPES[] = {"(Undefined)", "Goblin", "Boss"};

class SceneGraphTest : public worldtest::WorldTest {
protected:
    // Checks every set against the object's attributes.
    void expectFiled(const Object* object, const std::string& step) {
        // The rule: an inactive object is only in the inactive set. An active one is in the active
        // set, in the solid set while HARD or SOFT, in the visible set of its own altitude only
        // while visible, and in its own type's list. Each membership is counted, so a duplicate
        // fails too.
        const bool active = object->isActive();
        EXPECT_EQ(occurrences(scene.activeObjects(), object), active ? 1 : 0) << step;
        EXPECT_EQ(occurrences(scene.inactiveObjects(), object), active ? 0 : 1) << step;
        EXPECT_EQ(occurrences(scene.solidObjects(), object), active && object->isSolid() ? 1 : 0) << step;
        for (int altitude = gv::MIN_ALTITUDE; altitude <= gv::MAX_ALTITUDE; altitude++) {
            const bool shown = active && object->isVisible() && object->getAltitude() == altitude;
            EXPECT_EQ(occurrences(scene.visibleObjects(altitude), object), shown ? 1 : 0)
                << step << ", altitude " << altitude;
        }
        for (const std::string type : TYPES) {
            EXPECT_EQ(occurrences(scene.objectsOfType(type), object),
                      active && object->getType() == type ? 1 : 0)
                << step << ", type " << type;
        }
    }

    // Checks that a deleted object is in no set, comparing addresses only.
    void expectGone(const Object* object, const std::string& step) {
        // Sums the hits over the active, inactive and solid sets, all five altitudes and the three
        // type lists. Any nonzero total fails.
        int found = occurrences(scene.activeObjects(), object) +
                    occurrences(scene.inactiveObjects(), object) + occurrences(scene.solidObjects(), object);
        for (int altitude = gv::MIN_ALTITUDE; altitude <= gv::MAX_ALTITUDE; altitude++) {
            found += occurrences(scene.visibleObjects(altitude), object);
        }
        for (const std::string type : TYPES) {
            found += occurrences(scene.objectsOfType(type), object);
        }
        EXPECT_EQ(found, 0) << step;
    }

    SceneGraph& scene = world.getSceneGraph();
};

TEST_F(SceneGraphTest, InvariantsHoldAfterEveryAttributeChange) {
    Object* a = new Object;
    Object* b = new Object;
    Object* c = new Object;
    struct Step {
        const char* name;
        std::function<int()> change;
    };
    // Many steps change an attribute while the object is invisible or inactive, so a value set
    // away from the sets must take effect when the object returns. The comma operator turns
    // setType and setBox, whose results are not checked, into lambdas that return 0.
    const Step steps[] = {
        {"a invisible", [&] { return a->setVisible(false); }},
        {"a altitude 4 while invisible", [&] { return a->setAltitude(4); }},
        {"a visible again", [&] { return a->setVisible(true); }},
        {"a altitude 0 while visible", [&] { return a->setAltitude(0); }},
        {"b SOFT", [&] { return b->setSolidness(gv::SOFT); }},
        {"b SPECTRAL", [&] { return b->setSolidness(gv::SPECTRAL); }},
        {"b HARD", [&] { return b->setSolidness(gv::HARD); }},
        {"b type Goblin", [&] { return b->setType("Goblin"), 0; }},
        {"c type Goblin", [&] { return c->setType("Goblin"), 0; }},
        {"c inactive", [&] { return c->setActive(false); }},
        {"c type Boss while inactive", [&] { return c->setType("Boss"), 0; }},
        {"c altitude 1 while inactive", [&] { return c->setAltitude(1); }},
        {"c SPECTRAL while inactive", [&] { return c->setSolidness(gv::SPECTRAL); }},
        {"c invisible while inactive", [&] { return c->setVisible(false); }},
        {"c active again", [&] { return c->setActive(true); }},
        {"c visible again", [&] { return c->setVisible(true); }},
        {"c SOFT", [&] { return c->setSolidness(gv::SOFT); }},
        {"a new box", [&] { return a->setBox(gv::Box(Vector(-1, -1), 3, 2)), 0; }},
        {"a new box while inactive",
         [&] {
             // Three calls in one step: the sum is 0 only when both setActive calls return 0. The
             // box changes while the object is outside the active-side sets.
             return a->setActive(false) + (a->setBox(gv::Box(Vector(0, 0), 1, 1)), 0) + a->setActive(true);
         }},
        {"b moved", [&] { return b->setPosition(Vector(30, 7)); }},
        {"a inactive", [&] { return a->setActive(false); }},
        {"a type Boss while inactive", [&] { return a->setType("Boss"), 0; }},
        {"b invisible", [&] { return b->setVisible(false); }},
        {"b inactive while invisible", [&] { return b->setActive(false); }},
        {"b visible while inactive", [&] { return b->setVisible(true); }},
        {"b active again", [&] { return b->setActive(true); }},
    };
    // After every step all three objects are checked, so a change to one that disturbs another's
    // entries is caught as well.
    for (const Step& step : steps) {
        ASSERT_EQ(step.change(), 0) << step.name;
        for (const Object* object : {a, b, c}) {
            expectFiled(object, step.name);
        }
    }

    // After deletion, b must be in no set, while a and c still match their attributes.
    world.markForDelete(b);
    world.update();
    expectGone(b, "b deleted");
    expectFiled(a, "b deleted");
    expectFiled(c, "b deleted");
}

TEST_F(SceneGraphTest, TypeListsStayWhenEmptied) {
    Object* object = new Object;
    // Retyping moves the object from "(Undefined)" to "Goblin". The emptied list, and the list for
    // a type nobody has, both come back empty.
    object->setType("Goblin");
    EXPECT_TRUE(scene.objectsOfType("(Undefined)").isEmpty());
    EXPECT_EQ(contents(scene.objectsOfType("Goblin")), std::vector<Object*>({object}));
    EXPECT_TRUE(scene.objectsOfType("Nobody").isEmpty());
}

TEST_F(SceneGraphTest, ReactivatedObjectGoesToTheEnd) {
    Object* first = new Object;
    Object* second = new Object;
    // Deactivating removes the object from every active-side set. Reactivating appends it, so
    // first now follows second in the active, solid, visible and type lists.
    first->setActive(false);
    EXPECT_EQ(contents(scene.inactiveObjects()), std::vector<Object*>({first}));
    first->setActive(true);
    const std::vector<Object*> order({second, first});
    EXPECT_EQ(contents(scene.activeObjects()), order);
    EXPECT_EQ(contents(scene.solidObjects()), order);
    EXPECT_EQ(contents(scene.visibleObjects(2)), order);
    EXPECT_EQ(contents(scene.objectsOfType("(Undefined)")), order);
    EXPECT_TRUE(scene.inactiveObjects().isEmpty());
}

TEST_F(SceneGraphTest, SolidnessChangesTouchOnlyTheSolidSet) {
    Object* first = new Object;
    Object* second = new Object;
    // Solidness changes affect only the solid set. SOFT keeps first where it was, SPECTRAL takes
    // it out, and HARD appends it after second; the active set keeps its original order.
    first->setSolidness(gv::SOFT);
    EXPECT_EQ(contents(scene.solidObjects()), std::vector<Object*>({first, second}));
    first->setSolidness(gv::SPECTRAL);
    EXPECT_EQ(contents(scene.solidObjects()), std::vector<Object*>({second}));
    first->setSolidness(gv::HARD);
    EXPECT_EQ(contents(scene.solidObjects()), std::vector<Object*>({second, first}));
    EXPECT_EQ(contents(scene.activeObjects()), std::vector<Object*>({first, second}));
}

TEST_F(SceneGraphTest, VisibleObjectsOutsideTheAltitudesAreEmpty) {
    LogCapture log;
    new Object;
    // Altitudes outside [0,4], above or below, give an empty list and a warning naming the
    // altitude.
    EXPECT_TRUE(scene.visibleObjects(5).isEmpty());
    EXPECT_TRUE(scene.visibleObjects(-1).isEmpty());
    EXPECT_TRUE(log.contains("SceneGraph::visibleObjects(): Warning! altitude 5 not in [0,4]."));
    EXPECT_TRUE(log.contains("SceneGraph::visibleObjects(): Warning! altitude -1 not in [0,4]."));
}

TEST_F(SceneGraphTest, CollisionsListOtherSolidObjectsInOrder) {
    Object* self = new Object;
    self->setPosition(Vector(5, 5));
    std::vector<Object*> expected;
    // With 0.99-wide boxes offset by -0.5, objects at x 5.5, 4.6 and 5.0 all overlap the box at
    // (5,5), which spans 4.5 to 5.49. The middle one turns SOFT and keeps its place in the result.
    for (float x : {5.5f, 4.6f, 5.0f}) {
        Object* other = new Object;
        other->setPosition(Vector(x, 5));
        expected.push_back(other);
    }
    expected[1]->setSolidness(gv::SOFT);
    Object* spectral = new Object;
    spectral->setPosition(Vector(5, 5));
    spectral->setSolidness(gv::SPECTRAL);
    Object* inactive = new Object;
    inactive->setPosition(Vector(5, 5));
    inactive->setActive(false);
    Object* far = new Object;
    far->setPosition(Vector(7, 5));

    // The result lists the other solid objects whose boxes overlap at the given position, in
    // solid-set order. Self, the SPECTRAL object and the inactive object are left out. far's box
    // starts at 6.5, so it shows up only when the query is made at (7,5), and nothing is found at
    // (50,50).
    EXPECT_EQ(contents(scene.getCollisions(self, Vector(5, 5))), expected);
    EXPECT_EQ(contents(world.getCollisions(self, Vector(7, 5))), std::vector<Object*>({far}));
    EXPECT_TRUE(scene.getCollisions(self, Vector(50, 50)).isEmpty());
}

TEST_F(SceneGraphTest, RemovingAMissingObjectIsAnError) {
    LogCapture log;
    Object* object = new Object;
    ASSERT_EQ(scene.removeObject(object), 0);
    // The first removal succeeds. The second finds the object in no set, returns -1 and logs its
    // id and pointer; the expected line is built with snprintf so that the %p text matches.
    EXPECT_EQ(scene.removeObject(object), -1);
    char line[128];
    std::snprintf(line, sizeof line,
                  "SceneGraph::removeObject(): Error removing Object (id %d)! Pointer is %p.",
                  object->getId(), static_cast<void*>(object));
    EXPECT_TRUE(log.contains(line)) << line;
    // Filed again, which puts the scene graph back as it was before the two removals.
    ASSERT_EQ(scene.insertObject(object), 0);
}

TEST_F(SceneGraphTest, RefusedChangeLeavesNoPointerBehind) {
    world.shutDown();
    // Made while the world is shut down, so the scene graph never filed it.
    Object* outsider = new Object;
    ASSERT_EQ(world.startUp(), 0);
    // Never filed: deactivation fails half-way, after filing it as inactive.
    EXPECT_EQ(outsider->setActive(false), -1);
    // The refused change leaves the flag true. After the delete, expectGone checks that the
    // half-done deactivation left the address in no set.
    EXPECT_TRUE(outsider->isActive());
    delete outsider;
    expectGone(outsider, "deleted after a refused deactivation");
}

TEST_F(SceneGraphTest, FailuresAreSilencedWhileTheGameIsOver) {
    struct Case {
        const char* name;
        std::function<int(Object*)> change;
        int playing;
        int over;
        const char* message;
    };
    // With every removal set up to fail, setVisible(false) returns -1 while playing, and
    // setSolidness(SPECTRAL) still returns 0; both log a line naming the type "Lost". Once the
    // game is over, both return 0 and log nothing.
    const Case cases[] = {
        {"invisible", [](Object* o) { return o->setVisible(false); }, -1, 0,
         "SceneGraph::updateVisible(): unable to remove visible object (Lost)"},
        {"spectral", [](Object* o) { return o->setSolidness(gv::SPECTRAL); }, 0, 0,
         "SceneGraph::updateSolidness(): unable to remove solid object (Lost)"},
    };
    for (const bool gameOver : {false, true}) {
        for (const Case& c : cases) {
            LogCapture log;
            Object* object = new Object;
            object->setType("Lost");
            // Out of every set, so that every removal fails.
            ASSERT_EQ(scene.removeObject(object), 0);
            // The game-over flag is set for each case and cleared straight after, so later cases
            // and tests run with the game on.
            gv::GameManager::getInstance().setGameOver(gameOver);
            EXPECT_EQ(c.change(object), gameOver ? c.over : c.playing)
                << c.name << ", game over " << gameOver;
            EXPECT_EQ(log.contains(c.message), !gameOver) << c.name << ", game over " << gameOver;
            gv::GameManager::getInstance().setGameOver(false);
            // Filed again, so the object is back in its sets like every other object.
            ASSERT_EQ(scene.insertObject(object), 0);
        }
    }
}

TEST_F(SceneGraphTest, StartUpAnnouncesTheConfiguration) {
    // The capture is opened before the restart, so it catches the configuration line that start-up
    // writes.
    LogCapture log(1);
    world.shutDown();
    ASSERT_EQ(world.startUp(), 0);
    EXPECT_TRUE(log.contains("Scenegraph configuration: SIMPLE"));
}

} // namespace
