#include "engine/world/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventCollision.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventOut.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/views/ViewObject.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// Destructors may create objects while the world shuts down; each sweep deletes what the last
// one left. A world still growing after this many sweeps is left as it is.
constexpr int MAX_SHUTDOWN_SWEEPS = 16;

// Whether `object` is listed at position `from` or later.
bool contains(const ObjectList& list, const Object* object, int from = 0) {
    ObjectListIterator it(&list);
    int position = 0;
    for (it.first(); !it.isDone(); it.next(), position++) {
        if (position >= from && it.currentObject() == object) {
            return true;
        }
    }
    return false;
}

Object* firstHard(const std::vector<Object*>& objects) {
    const auto found = std::find_if(objects.begin(), objects.end(),
                                    [](const Object* object) { return object->getSolidness() == HARD; });
    return found == objects.end() ? nullptr : *found;
}

// Counts a move under way for as long as it lives.
class MoveUnderWay {
public:
    explicit MoveUnderWay(std::size_t& depth) : depth_(depth) { depth_++; }
    ~MoveUnderWay() { depth_--; }
    MoveUnderWay(const MoveUnderWay&) = delete;
    MoveUnderWay& operator=(const MoveUnderWay&) = delete;

private:
    std::size_t& depth_;
};

// View objects stand in view coordinates and are drawn wherever the view is.
bool standsInView(const Object* object) { return dynamic_cast<const ViewObject*>(object) != nullptr; }

// One axis of the view: `start` placed so that the view of `extent` ends within `limit`, and
// starts no lower than 0.
float clampViewStart(float start, float extent, float limit) {
    if (start + extent > limit) {
        start = limit - extent;
    }
    return start < 0 ? 0 : start;
}

// One axis of the scroll: how far the centre moves so that `position` is back within the slack.
float scrollDelta(float centre, float extent, float slack, float position) {
    const float halfSlack = slack * extent * 0.5f;
    const float low = centre - halfSlack;
    const float high = centre + halfSlack;
    if (position < low) {
        return position - low;
    }
    if (position > high) {
        return position - high;
    }
    return 0;
}

} // namespace

WorldManager::WorldManager() { setType("WorldManager"); }

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

bool WorldManager::isValid(std::string eventType) const {
    const LogManager& log = LogManager::getInstance();
    if (eventType == KEYBOARD_EVENT || eventType == MOUSE_EVENT || eventType == STEP_EVENT) {
        log.writeLog("WorldManager::isValid(): WorldManager does not handle %s", eventType.c_str());
        return false;
    }
    if (eventType == OUT_EVENT || eventType == COLLISION_EVENT) {
        log.writeLog("WorldManager::isValid(): Event %s handled automatically.", eventType.c_str());
        return false;
    }
    return true;
}

int WorldManager::startUp() {
    const LogManager& log = LogManager::getInstance();
    if (alreadyStarted("WorldManager::startup(): already started.")) {
        return 0;
    }
    deletions_.clear();
    setBoundary(Box());
    view_ = Box();
    viewSlack_ = Vector();
    viewFollowing_ = nullptr;
    if (sceneGraph_.startUp() != 0) {
        log.writeLog("WorldManager::startUp(): Error! Unable to startup Scenegraph");
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "WorldManager::startUp(): successfully started.");
    return 0;
}

void WorldManager::shutDown() {
    // Objects are deleted while the world still files new ones, so that an object a destructor
    // creates is deleted too instead of living on outside the world.
    int sweeps = 0;
    while (!deleteAllObjects()) {
        if (++sweeps == MAX_SHUTDOWN_SWEEPS) {
            LogManager::getInstance().writeLog(
                "WorldManager::shutDown(): Warning! %d objects left after %d sweeps.",
                getAllObjects(true).getCount(), sweeps);
            break;
        }
    }
    Manager::shutDown();
    deletions_.clear();
    sceneGraph_.shutDown();
    LogManager::getInstance().writeLog(5, "WorldManager::shutDown(): Successfully stopped.");
}

bool WorldManager::deleteAllObjects() {
    const ObjectList all = getAllObjects(true);
    ObjectListIterator it(&all);
    for (it.first(); !it.isDone(); it.next()) {
        delete it.currentObject();
    }
    return all.isEmpty();
}

int WorldManager::insertObject(Object* object) {
    if (!isStarted()) {
        const LogManager& log = LogManager::getInstance();
        log.writeLog(2, "WorldManager::insertObject(): Warning! Not adding Object %d", object->getId());
        log.writeLog(2, "                              because WorldManager not started.");
        return -1;
    }
    return sceneGraph_.insertObject(object);
}

int WorldManager::removeObject(Object* object) {
    // An object that leaves the world must leave no pointer behind.
    if (object == viewFollowing_) {
        viewFollowing_ = nullptr;
    }
    if (!walkingDeletions_) {
        deletions_.remove(object);
    }
    return sceneGraph_.removeObject(object);
}

bool WorldManager::markedAlready(const Object* object) const {
    if (contains(deletions_, object, deletedInWalk_)) {
        return true;
    }
    // The entries a running walk has deleted are stale. A pointer to one of those objects adds
    // nothing, but a new object may have the address of one; unlike the old, it is in the world.
    return contains(deletions_, object) && !contains(getAllObjects(true), object);
}

int WorldManager::markForDelete(Object* object) {
    if (markedAlready(object)) {
        return 0;
    }
    if (deletions_.insert(object) != 0) {
        LogManager::getInstance().writeLog(
            "WorldManager::markForDelete(): Error! unable to add Object %p to deletions list",
            static_cast<void*>(object));
        return -1;
    }
    return 0;
}

ObjectList WorldManager::getAllObjects(bool inactive) const {
    if (inactive) {
        return sceneGraph_.activeObjects() + sceneGraph_.inactiveObjects();
    }
    return sceneGraph_.activeObjects();
}

ObjectList WorldManager::getCollisions(const Object* object, Vector where) const {
    return sceneGraph_.getCollisions(object, where);
}

void WorldManager::update() {
    // Objects created during the pass move from the next frame on.
    const ObjectList active = sceneGraph_.activeObjects();
    ObjectListIterator it(&active);
    for (it.first(); !it.isDone(); it.next()) {
        Object* object = it.currentObject();
        const Vector predicted = object->predictPosition();
        if (predicted != object->getPosition()) {
            moveObject(object, predicted);
        }
        object->advancePath();
        object->applyAcceleration();
    }
    deleteMarkedObjects();
}

void WorldManager::deleteMarkedObjects() {
    // Entries stay listed until the walk ends, so that marking an object already deleted in this
    // walk does not delete it again. Objects that destructors mark join the walk at its end.
    walkingDeletions_ = true;
    ObjectListIterator it(&deletions_);
    for (it.first(); !it.isDone(); it.next()) {
        delete it.currentObject();
        deletedInWalk_++;
    }
    walkingDeletions_ = false;
    deletedInWalk_ = 0;
    deletions_.clear();
}

int WorldManager::moveObject(Object* object, Vector where) {
    if (object->isSolid() && !resolveCollisions(object, where)) {
        return -1;
    }
    const Box before = getWorldBox(object);
    object->setPosition(where);
    if (boxIntersectsBox(before, boundary_) && !boxIntersectsBox(getWorldBox(object), boundary_)) {
        const EventOut out;
        object->eventHandler(&out);
    }
    if (object == viewFollowing_) {
        scrollToFollow(object->getPosition());
    }
    return 0;
}

bool WorldManager::resolveCollisions(Object* object, Vector& where) {
    if (movesUnderWay_ == collisionLists_.size()) {
        collisionLists_.emplace_back();
    }
    std::vector<Object*>& collisions = collisionLists_[movesUnderWay_];
    const MoveUnderWay move(movesUnderWay_);
    sceneGraph_.findCollisions(object, where, collisions);
    const Object* obstacle = firstHard(collisions);
    if (obstacle && object->getSolidness() == HARD && object->getAvoidCollisions()) {
        const Vector slide = slidePosition(object, obstacle);
        sceneGraph_.findCollisions(object, slide, collisions);
        if (firstHard(collisions)) {
            LogManager::getInstance().writeLog(
                5, "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move.");
            return false;
        }
        where = slide;
    }
    return collide(object, collisions, where);
}

Vector WorldManager::slidePosition(const Object* object, const Object* obstacle) const {
    const Vector normal = getNormal(object, obstacle);
    const Vector direction = object->getDirection();
    Vector slide;
    if (std::fabs(normal.getX()) == 1 && std::fabs(normal.getY()) == 1) {
        // At a corner the mover turns back along x.
        slide = Vector(-direction.getX(), direction.getY());
    } else {
        // The motion along the face is kept, the motion into it dropped.
        slide =
            Vector(direction.getX() * std::fabs(normal.getY()), direction.getY() * std::fabs(normal.getX()));
    }
    slide.normalize();
    slide.scale(object->getSpeed());
    return object->getPosition() + slide;
}

bool WorldManager::collide(Object* object, const std::vector<Object*>& collisions, Vector where) {
    bool allowed = true;
    for (Object* other : collisions) {
        const EventCollision collision(object, other, where);
        object->eventHandler(&collision);
        other->eventHandler(&collision);
        // Read after the handlers, which may change either object's solidness.
        if (object->getSolidness() == HARD && other->getSolidness() == HARD) {
            allowed = false;
        }
        if (object->getNoSoft() && other->getSolidness() == SOFT) {
            allowed = false;
        }
    }
    return allowed;
}

void WorldManager::scrollToFollow(Vector position) {
    const float width = view_.getHorizontal();
    const float height = view_.getVertical();
    const Vector corner = view_.getCorner();
    const float centreX = corner.getX() + width * 0.5f;
    const float centreY = corner.getY() + height * 0.5f;
    setViewPosition(Vector(centreX + scrollDelta(centreX, width, viewSlack_.getX(), position.getX()),
                           centreY + scrollDelta(centreY, height, viewSlack_.getY(), position.getY())));
}

void WorldManager::setBoundary(Box boundary) {
    boundary_ = boundary;
    sceneGraph_.setBoundary(boundary);
}

void WorldManager::setViewPosition(Vector centre) {
    const float width = view_.getHorizontal();
    const float height = view_.getVertical();
    const float x = clampViewStart(centre.getX() - width * 0.5f, width, boundary_.getHorizontal());
    const float y = clampViewStart(centre.getY() - height * 0.5f, height, boundary_.getVertical());
    view_.setCorner(Vector(x, y));
}

int WorldManager::setViewFollowing(Object* object) {
    if (!object) {
        viewFollowing_ = nullptr;
        return 0;
    }
    if (!contains(sceneGraph_.activeObjects(), object) && !contains(sceneGraph_.inactiveObjects(), object)) {
        return -1;
    }
    viewFollowing_ = object;
    setViewPosition(object->getPosition());
    return 0;
}

void WorldManager::setViewSlack(Vector slack) {
    if (!valueInRange(slack.getX(), 0, 1) || !valueInRange(slack.getY(), 0, 1)) {
        LogManager::getInstance().writeLog(
            "WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]");
    }
    viewSlack_ = slack;
}

void WorldManager::draw() {
    for (int altitude = MIN_ALTITUDE; altitude <= MAX_ALTITUDE; altitude++) {
        const ObjectList layer = sceneGraph_.visibleObjects(altitude);
        ObjectListIterator it(&layer);
        for (it.first(); !it.isDone(); it.next()) {
            Object* object = it.currentObject();
            if (standsInView(object) || boxIntersectsBox(getWorldBox(object), view_)) {
                object->draw();
            }
        }
    }
}

Vector worldToView(Vector worldPosition) {
    return worldPosition - WorldManager::getInstance().getView().getCorner();
}

Vector viewToWorld(Vector viewPosition) {
    return viewPosition + WorldManager::getInstance().getView().getCorner();
}

} // namespace gv
