#include "engine/world/objectGeometry.h"

#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/geometry.h"

namespace gv {

namespace {

constexpr int NORMAL_SEARCH_STEPS = 7;

// Bisects the fraction of the velocity that `moving` can travel before touching `obstacle`,
// and gives the last trial position found free (the start when none is).
Vector lastFreePosition(const Object* moving, Box obstacle) {
    const Vector start = moving->getPosition();
    const Vector velocity = moving->getVelocity();
    Vector lastFree = start;
    float fraction = 0.5f;
    float step = 1.0f;
    for (int k = 1; k <= NORMAL_SEARCH_STEPS; k++) {
        Vector travel = velocity;
        travel.scale(fraction);
        const Vector trial = start + travel;
        step *= 0.5f;
        if (boxIntersectsBox(getWorldBox(moving, trial), obstacle)) {
            fraction -= step;
        } else {
            lastFree = trial;
            fraction += step;
        }
    }
    return lastFree;
}

} // namespace

Box getWorldBox(const Object* object) { return getWorldBox(object, object->getPosition()); }

Box getWorldBox(const Object* object, Vector where) {
    Box box = object->getBox();
    box.setCorner(box.getCorner() + where);
    return box;
}

Vector getNormal(const Object* moving, const Object* other) {
    const Box obstacle = getWorldBox(other);
    const Box free = getWorldBox(moving, lastFreePosition(moving, obstacle));
    const float width = obstacle.getHorizontal();
    const float height = obstacle.getVertical();
    // Faces before corners, so touching a face and a corner region yields the face.
    const Vector sides[] = {Vector(0, -1),  Vector(0, 1),  Vector(-1, 0), Vector(1, 0),
                            Vector(-1, -1), Vector(1, -1), Vector(-1, 1), Vector(1, 1)};
    for (const Vector& side : sides) {
        const Vector offset(side.getX() * width, side.getY() * height);
        const Box neighbour(obstacle.getCorner() + offset, width, height);
        if (boxIntersectsBox(free, neighbour)) {
            return side;
        }
    }
    LogManager::getInstance().writeLog("getNormal(): collision not detected. Returning (0,0).");
    return Vector();
}

} // namespace gv
