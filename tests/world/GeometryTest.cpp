/*
 * Checks Vector arithmetic and equality, Box equality and the free geometry functions against
 * hand-worked cases. Boundary cases sit exactly on an edge or 0.01 past it, so a switch between
 * inclusive and strict comparisons shows up. NaN cases fix how comparisons treat a value that
 * equals nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/world/Box.h"
#include "engine/world/Vector.h"
#include "engine/world/geometry.h"

using gv::Box;
using gv::Vector;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(Vector, MagnitudeAndNormalize) {
    Vector v(3, 4);
    // A 3-4-5 triangle: sqrt(9 + 16) is 5, and normalising divides each part by 5, giving 0.6 and
    // 0.8.
    EXPECT_FLOAT_EQ(v.getMagnitude(), 5);
    v.normalize();
    EXPECT_FLOAT_EQ(v.getX(), 0.6f);
    EXPECT_FLOAT_EQ(v.getY(), 0.8f);

    Vector zero;
    // Normalising a zero vector must leave it at (0, 0).
    zero.normalize();
    EXPECT_EQ(zero, Vector(0, 0));
}

TEST(Vector, ArithmeticAndComparison) {
    Vector v(1, 2);
    v.scale(-2);
    EXPECT_EQ(v, Vector(-2, -4));
    EXPECT_EQ(Vector(1, 2) + Vector(3, 5), Vector(4, 7));
    EXPECT_EQ(Vector(1, 2) - Vector(3, 5), Vector(-2, -3));
    // += must return the same vector by reference for the chained call to reach sum: (1,1) + (1,2)
    // + (1,0) is (3,3).
    Vector sum(1, 1);
    (sum += Vector(1, 2)) += Vector(1, 0);
    EXPECT_EQ(sum, Vector(3, 3));
    sum.setXY(7, 8);
    EXPECT_EQ(sum, Vector(7, 8));
    EXPECT_NE(Vector(1, 2), Vector(1, 3));
    EXPECT_FALSE(Vector(NaN, 0) == Vector(NaN, 0));
    EXPECT_TRUE(Vector(NaN, 0) != Vector(NaN, 0));
}

TEST(Box, DefaultsAndEquality) {
    EXPECT_EQ(Box(), Box(Vector(0, 0), 0, 0));
    EXPECT_FALSE(Box(Vector(0, 0), 1, 2) == Box(Vector(0, 0), 2, 1));
    EXPECT_FALSE(Box(Vector(0, 1), 1, 1) == Box(Vector(0, 0), 1, 1));
}

TEST(Geometry, ValueInRangeIncludesBothEnds) {
    struct Case {
        float value;
        bool inRange;
    };
    // The range is closed: 0 and 4 are in, anything 0.01 beyond either end is out, and NaN fails
    // both comparisons.
    const Case cases[] = {{0, true}, {4, true}, {2.5f, true}, {4.01f, false}, {-0.01f, false}, {NaN, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(gv::valueInRange(c.value, 0, 4), c.inRange) << c.value;
    }
}

TEST(Geometry, BoxContainsItsEdges) {
    // Corner (1, 2), width 3, height 4: the box spans x 1 to 4 and y 2 to 6, and its four corners
    // count as inside.
    const Box box(Vector(1, 2), 3, 4);
    const Vector inside[] = {Vector(1, 2), Vector(4, 2), Vector(1, 6), Vector(4, 6), Vector(2, 3)};
    for (const Vector& p : inside) {
        EXPECT_TRUE(gv::boxContainsPosition(box, p)) << p.getX() << "," << p.getY();
    }
    const Vector outside[] = {Vector(0.99f, 3), Vector(4.01f, 3), Vector(2, 1.99f), Vector(2, 6.01f)};
    for (const Vector& p : outside) {
        EXPECT_FALSE(gv::boxContainsPosition(box, p)) << p.getX() << "," << p.getY();
    }
}

TEST(Geometry, BoxIntersection) {
    struct Case {
        const char* name;
        Box a;
        Box b;
        bool meet;
    };
    // Touching counts as meeting, even at a single corner or for a zero-size box on an edge; a
    // 0.01 gap, or overlap on one axis only, does not.
    const Case cases[] = {
        {"shared edge", Box(Vector(0, 0), 1, 1), Box(Vector(1, 0), 1, 1), true},
        {"gap of 0.01", Box(Vector(0, 0), 0.99f, 0.99f), Box(Vector(1, 0), 0.99f, 0.99f), false},
        {"shared corner", Box(Vector(0, 0), 1, 1), Box(Vector(1, 1), 1, 1), true},
        {"a inside b", Box(Vector(2, 2), 1, 1), Box(Vector(0, 0), 10, 10), true},
        {"b inside a", Box(Vector(0, 0), 10, 10), Box(Vector(2, 2), 1, 1), true},
        {"point on edge", Box(Vector(1, 0.5f), 0, 0), Box(Vector(0, 0), 1, 1), true},
        {"overlap on x only", Box(Vector(0, 0), 2, 1), Box(Vector(1, 3), 2, 1), false},
        {"overlap on y only", Box(Vector(0, 0), 1, 2), Box(Vector(3, 1), 1, 2), false},
        {"cross shape", Box(Vector(0, 1), 5, 1), Box(Vector(2, 0), 1, 5), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gv::boxIntersectsBox(c.a, c.b), c.meet) << c.name;
    }
}

TEST(Geometry, Distance) {
    EXPECT_FLOAT_EQ(gv::distance(Vector(1, 1), Vector(4, 5)), 5);
    EXPECT_FLOAT_EQ(gv::distance(Vector(4, 5), Vector(1, 1)), 5);
    EXPECT_FLOAT_EQ(gv::distance(Vector(2, 2), Vector(2, 2)), 0);
}

} // namespace
