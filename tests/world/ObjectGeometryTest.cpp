/*
 * Builds bare objects at chosen positions and velocities and checks an object's world box, whether
 * neighbouring boxes touch, and which side getNormal reports for an approach. The expected boxes
 * show a default 0.99 square centred on the position.
 */
#include <gtest/gtest.h>

#include "engine/world/Object.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"
#include "tests/world/worldTestSupport.h"

using gv::Box;
using gv::Object;
using gv::Vector;
using gvtest::LogCapture;

namespace {

class ObjectGeometryTest : public worldtest::WorldTest {
protected:
    Object* objectAt(Vector position, Vector velocity = Vector()) {
        Object* object = new Object;
        object->setPosition(position);
        object->setVelocity(velocity);
        return object;
    }
};

TEST_F(ObjectGeometryTest, WorldBoxIsTheBoxAtAPosition) {
    Object* object = objectAt(Vector(5, 5));
    EXPECT_EQ(gv::getWorldBox(object), Box(Vector(4.5f, 4.5f), 0.99f, 0.99f));
    // Given a position, the box is placed there instead: (10, 0) gives corner (9.5, -0.5), while
    // the object itself stays at (5, 5).
    EXPECT_EQ(gv::getWorldBox(object, Vector(10, 0)), Box(Vector(9.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(object->getPosition(), Vector(5, 5));
}

TEST_F(ObjectGeometryTest, NeighbouringCellsDoNotTouch) {
    Object* left = objectAt(Vector(5, 5));
    // Spans 4.5 to 5.49 and 5.5 to 6.49 leave a 0.01 gap, so objects one cell apart miss; at 5.9
    // the spans overlap.
    EXPECT_FALSE(gv::boxIntersectsBox(gv::getWorldBox(left), gv::getWorldBox(objectAt(Vector(6, 5)))));
    EXPECT_TRUE(gv::boxIntersectsBox(gv::getWorldBox(left), gv::getWorldBox(objectAt(Vector(5.9f, 5)))));
}

TEST_F(ObjectGeometryTest, NormalNamesTheSideOfApproach) {
    struct Case {
        Vector position;
        Vector velocity;
        Vector normal;
    };
    // The other object stands at (7, 5).
    const Case cases[] = {
        {Vector(6, 5), Vector(1, 0), Vector(-1, 0)},    {Vector(8, 5), Vector(-1, 0), Vector(1, 0)},
        {Vector(7, 4), Vector(0, 1), Vector(0, -1)},    {Vector(7, 6), Vector(0, -1), Vector(0, 1)},
        {Vector(6, 4), Vector(1, 1), Vector(-1, -1)},   {Vector(8, 6), Vector(-1, -1), Vector(1, 1)},
        {Vector(6, 6), Vector(1, -1), Vector(-1, 1)},   {Vector(8, 4), Vector(-1, 1), Vector(1, -1)},
        {Vector(5, 5), Vector(2, 0), Vector(-1, 0)},    {Vector(7, 5), Vector(0, 0), Vector(0, -1)},
        {Vector(6, 4.5f), Vector(1, 0), Vector(-1, 0)},
    };
    // Each expected normal points back along the mover's velocity, towards the side it comes from;
    // a still mover on top of the other gets (0, -1).
    const Object* other = objectAt(Vector(7, 5));
    for (const Case& c : cases) {
        const Object* moving = objectAt(c.position, c.velocity);
        EXPECT_EQ(gv::getNormal(moving, other), c.normal)
            << "from (" << c.position.getX() << "," << c.position.getY() << ")";
    }
}

TEST_F(ObjectGeometryTest, NormalOfObjectsThatNeverMeetIsZero) {
    LogCapture log;
    const Object* other = objectAt(Vector(7, 5));
    const Object* far = objectAt(Vector(20, 20), Vector(1, 0));
    // Heading along x from (20, 20) never reaches (7, 5), so the normal is zero and a line is
    // logged.
    EXPECT_EQ(gv::getNormal(far, other), Vector(0, 0));
    EXPECT_TRUE(log.contains("getNormal(): collision not detected. Returning (0,0)."));
}

} // namespace
