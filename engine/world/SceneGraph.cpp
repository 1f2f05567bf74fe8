/*
 * Keeps each object in several pointer sets: active, inactive, solid (which also feeds a bucket
 * grid), visible per altitude layer, and one list per type. The update methods read the object's
 * current active flag, altitude, type and visibility to find where it is filed. They must
 * therefore be called before the object stores its new value. revision_ grows on insertions,
 * removals, solidness and position changes and grid rebuilds. Collision queries ask the grid first
 * and fall back to scanning every solid object.
 */
#include "engine/world/SceneGraph.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// Takes every occurrence of `object` out of `list`; true if there was any.
bool purge(IndexedObjectList& list, const Object* object) {
    bool found = false;
    // remove takes one occurrence per call, so it repeats until the list reports -1.
    while (list.remove(object) == 0) {
        found = true;
    }
    return found;
}

bool gameIsOver() { return GameManager::getInstance().getGameOver(); }

// A failed list operation during an attribute change: logged with the object's type and counted,
// unless the game is over.
bool countFailure(int listResult, const char* message, const Object* object) {
    // A success, or any failure once the game is over, is not counted, so failures during teardown
    // neither log nor fail the caller.
    if (listResult == 0 || gameIsOver()) {
        return false;
    }
    LogManager::getInstance().writeLog(message, object->getType().c_str());
    return true;
}

} // namespace

int SceneGraph::startUp() {
    typeMap_.clear();
    const int bucketSize = Config::getInstance().getCollisionBucketSize();
    // An out-of-range size stops start-up before the grid changes, though typeMap_ is already
    // cleared.
    if (bucketSize < MIN_BUCKET_SIZE || bucketSize > MAX_BUCKET_SIZE) {
        reportStartUpFailure(settingRangeFailure("SceneGraph::startUp()", "collision_bucket_size",
                                                 std::to_string(bucketSize), std::to_string(MIN_BUCKET_SIZE),
                                                 std::to_string(MAX_BUCKET_SIZE)));
        return -1;
    }
    // The grid is rebuilt only when the size differs, since regrid files every solid object again.
    if (bucketSize != grid_.getBucketSize()) {
        regrid([this, bucketSize] { grid_.setBucketSize(bucketSize); });
    }
    // Counted even when nothing was regridded.
    revision_++;
    LogManager::getInstance().writeLog(1, "Scenegraph configuration: SIMPLE");
    return 0;
}

void SceneGraph::shutDown() { typeMap_.clear(); }

void SceneGraph::setBoundary(Box boundary) {
    // An equal boundary skips the rebuild.
    if (!(boundary == grid_.getArea())) {
        regrid([this, boundary] { grid_.setArea(boundary); });
    }
}

template <typename Change> void SceneGraph::regrid(Change change) {
    // Objects already filed are filed again in the changed grid, in their order.
    grid_.clear();
    // The change runs on the emptied grid, before any object is filed again.
    change();
    // The set is snapshotted and then emptied, so each object goes through insertSolid again and
    // gets a new entry that the changed grid files.
    const ObjectList solid = solidObjects_.toObjectList();
    solidObjects_ = IndexedObjectList();
    ObjectListIterator it(&solid);
    for (it.first(); !it.isDone(); it.next()) {
        insertSolid(it.currentObject());
    }
}

IndexedObjectList& SceneGraph::typeList(const std::string& type) { return typeMap_[type]; }

int SceneGraph::insertSolid(Object* object) {
    std::uint64_t entry = 0;
    // The set reports the entry it assigned. The grid files the object under it, and removeSolid
    // gets the same entry back to unfile it.
    if (solidObjects_.insert(object, &entry) != 0) {
        return -1;
    }
    grid_.add(object, entry);
    revision_++;
    return 0;
}

int SceneGraph::removeSolid(const Object* object) {
    std::uint64_t entry = 0;
    if (solidObjects_.remove(object, &entry) != 0) {
        return -1;
    }
    grid_.remove(object, entry);
    revision_++;
    return 0;
}

int SceneGraph::insertObject(Object* object) {
    revision_++;
    // An inactive object goes only into inactiveObjects_, and into no type, solid or visible set
    // until activate.
    if (!object->isActive()) {
        return inactiveObjects_.insert(object);
    }
    const LogManager& log = LogManager::getInstance();
    const int id = object->getId();
    // Each later step returns at once on failure, leaving the object in the sets filled so far;
    // removeObject purges every set partly for this.
    if (objects_.insert(object) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert active Object (id %d)", id);
        return -1;
    }
    if (typeList(object->getType()).insert(object) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert Object (id %d) into type map", id);
        return -1;
    }
    if (object->isSolid() && insertSolid(object) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert solid Object (id %d)", id);
        return -1;
    }
    // An invisible active object is filed in every set except the altitude layers.
    if (!object->isVisible()) {
        return 0;
    }
    const int altitude = object->getAltitude();
    // Altitude is checked only for visible objects, because only they index visibleObjects_.
    if (!altitudeInRange(altitude)) {
        log.writeLog("SceneGraph::insertObject(): Warning! Altitude %d not in range [%d,%d]", altitude,
                     MIN_ALTITUDE, MAX_ALTITUDE);
        return -1;
    }
    if (visibleObjects_[altitude].insert(object) != 0) {
        log.writeLog("SceneGraph::insertObject(): Error! unable to insert visible object (id %d)", id);
        return -1;
    }
    return 0;
}

int SceneGraph::removeObject(Object* object) {
    revision_++;
    // Expectations come from the current attributes. An active object should be in objects_ and
    // its type list, a visible one in its layer, and a solid one in the solid set. An inactive one
    // should be in inactiveObjects_.
    const bool active = object->isActive();
    const bool visible = active && object->isVisible();
    const int altitude = object->getAltitude();
    // Every set is purged, not only those the attributes name: a change the scene graph refused
    // half-way may have left the object elsewhere, and a deleted object must leave no pointer.
    bool failed = !purge(objects_, object) && active;
    failed |= !purge(inactiveObjects_, object) && !active;
    bool solidFound = false;
    // Repeats until the set reports none left; each pass also takes the object out of the grid.
    while (removeSolid(object) == 0) {
        solidFound = true;
    }
    failed |= !solidFound && active && object->isSolid();
    // A visible object with an out-of-range altitude fails the removal, even though every layer
    // below is still purged.
    failed |= visible && !altitudeInRange(altitude);
    for (int layer = MIN_ALTITUDE; layer <= MAX_ALTITUDE; layer++) {
        failed |= !purge(visibleObjects_[layer], object) && visible && layer == altitude;
    }
    const std::string ownType = object->getType();
    failed |= !purge(typeList(ownType), object) && active;
    // Other type lists are purged without affecting the result.
    for (auto& [type, list] : typeMap_) {
        if (type != ownType) {
            purge(list, object);
        }
    }
    if (failed) {
        LogManager::getInstance().writeLog(
            "SceneGraph::removeObject(): Error removing Object (id %d)! Pointer is %p.", object->getId(),
            static_cast<void*>(object));
        return -1;
    }
    return 0;
}

int SceneGraph::updateActive(Object* object, bool active) {
    if (active == object->isActive()) {
        return 0;
    }
    return active ? activate(object) : deactivate(object);
}

int SceneGraph::deactivate(Object* object) {
    bool failed = countFailure(objects_.remove(object),
                               "SceneGraph::updateActive(): remove object (%s) failed for objects!", object);
    // Unlike the other steps, a type list failure is counted even after the game is over.
    failed |= typeList(object->getType()).remove(object) != 0;
    if (object->isVisible()) {
        failed |= countFailure(
            visibleObjects_[object->getAltitude()].remove(object),
            "SceneGraph::updateActive(): remove visible object (%s) failed for visible_objects!", object);
    }
    if (object->isSolid()) {
        failed |=
            countFailure(removeSolid(object),
                         "SceneGraph::updateActive(): remove object (%s) failed for solid_objects!", object);
    }
    // Every step runs even after an earlier one failed, so the object reaches as many of its sets
    // as possible.
    failed |=
        countFailure(inactiveObjects_.insert(object),
                     "SceneGraph::updateActive(): insert object (%s) failed for inactive_objects!", object);
    return failed ? -1 : 0;
}

int SceneGraph::activate(Object* object) {
    bool failed = countFailure(objects_.insert(object),
                               "SceneGraph::updateActive(): insert Object (%s) failed for objects!", object);
    // A type map failure returns at once, after objects_ was already changed, and is not excused
    // by game over.
    if (typeList(object->getType()).insert(object) != 0) {
        LogManager::getInstance().writeLog(
            "SceneGraph::updateActive(): Error! insert Object (%s) failed for type map!",
            object->getType().c_str());
        return -1;
    }
    if (object->isVisible()) {
        failed |= countFailure(visibleObjects_[object->getAltitude()].insert(object),
                               "SceneGraph::updateActive(): insert Object (%s) failed for visible_objects!",
                               object);
    }
    if (object->isSolid()) {
        failed |=
            countFailure(insertSolid(object),
                         "SceneGraph::updateActive(): insert object (%s) failed for solid_objects!", object);
    }
    failed |=
        countFailure(inactiveObjects_.remove(object),
                     "SceneGraph::updateActive(): remove object (%s) failed for inactive_objects!", object);
    return failed ? -1 : 0;
}

int SceneGraph::updateVisible(Object* object, bool visible) {
    // Inactive objects are never in a layer, so their visibility matters only on activation.
    if (!object->isActive() || visible == object->isVisible()) {
        return 0;
    }
    IndexedObjectList& layer = visibleObjects_[object->getAltitude()];
    // Uses the current altitude's layer: insert when becoming visible, remove otherwise.
    const int listResult = visible ? layer.insert(object) : layer.remove(object);
    const char* message = visible ? "SceneGraph::updateVisible(): unable to add visible object (%s)"
                                  : "SceneGraph::updateVisible(): unable to remove visible object (%s)";
    return countFailure(listResult, message, object) ? -1 : 0;
}

int SceneGraph::updateAltitude(Object* object, int altitude) {
    if (!object->isActive()) {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    // Both altitudes are checked, the new one first, even for an invisible object that is not
    // moved.
    if (!altitudeInRange(altitude)) {
        log.writeLog("SceneGraph::updateAltitude(): New altitude %d not in [%d,%d]!  No update.", altitude,
                     MIN_ALTITUDE, MAX_ALTITUDE);
        return -1;
    }
    const int current = object->getAltitude();
    if (!altitudeInRange(current)) {
        log.writeLog(
            "SceneGraph::updateAltitude(): Old altitude %d not in [%d,%d]! This is unxepected. No update.",
            current, MIN_ALTITUDE, MAX_ALTITUDE);
        return -1;
    }
    if (!object->isVisible()) {
        return 0;
    }
    int result = 0;
    // A failed removal from the old layer does not stop the insert into the new one.
    if (visibleObjects_[current].remove(object) != 0 && !gameIsOver()) {
        log.writeLog("SceneGraph::updateAltitude(): remove from old altitude (%d) failed!", current);
        result = -1;
    }
    if (visibleObjects_[altitude].insert(object) != 0) {
        log.writeLog("SceneGraph::updateAltitude()): insert visible object at altitude %d failed!", altitude);
        result = -1;
    }
    return result;
}

int SceneGraph::updateSolidness(Object* object, Solidness solidness) {
    // Also between HARD and SOFT, which changes what blocks a path.
    revision_++;
    if (!object->isActive()) {
        return 0;
    }
    // Only HARD and SOFT are solid. A move between them changes no set, only revision_.
    const bool willBeSolid = solidness == HARD || solidness == SOFT;
    if (object->isSolid() && !willBeSolid) {
        // The object leaves the set either way; a missing entry needs no refusal.
        countFailure(removeSolid(object), "SceneGraph::updateSolidness(): unable to remove solid object (%s)",
                     object);
    } else if (!object->isSolid() && willBeSolid) {
        if (insertSolid(object) != 0 && !gameIsOver()) {
            LogManager::getInstance().writeLog(
                "SceneGraph::updateSolidness(): Error! unable to insert solid object");
            return -1;
        }
    }
    return 0;
}

int SceneGraph::updateType(Object* object, const std::string& type) {
    if (!object->isActive()) {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    const std::string current = object->getType();
    int result = 0;
    // The object goes into the new list even when it was missing from the old one, so that it
    // is filed under the type it is about to take.
    if (typeList(current).remove(object) != 0) {
        log.writeLog("SceneGraph::updateType(): Error! Unable to remove Object (%d) type %s", object->getId(),
                     current.c_str());
        result = -1;
    }
    if (typeList(type).insert(object) != 0) {
        log.writeLog("SceneGraph::updateType(): Error! Unable to insert Object (%d) type %s", object->getId(),
                     current.c_str());
        result = -1;
    }
    return result;
}

int SceneGraph::updatePosition(Object* object, Vector position) {
    // Only the grid is told; the pointer sets need no change. Always reports success.
    grid_.move(object, position);
    revision_++;
    return 0;
}

ObjectList SceneGraph::activeObjects() const { return objects_.toObjectList(); }

ObjectList SceneGraph::inactiveObjects() const { return inactiveObjects_.toObjectList(); }

ObjectList SceneGraph::solidObjects() const { return solidObjects_.toObjectList(); }

// A bad altitude is logged and answered with an empty list.
ObjectList SceneGraph::visibleObjects(int altitude) const {
    if (!altitudeInRange(altitude)) {
        LogManager::getInstance().writeLog(
            "SceneGraph::visibleObjects(): Warning! altitude %d not in [%d,%d].", altitude, MIN_ALTITUDE,
            MAX_ALTITUDE);
        return ObjectList();
    }
    return visibleObjects_[altitude].toObjectList();
}

ObjectList SceneGraph::objectsOfType(const std::string& type) { return typeList(type).toObjectList(); }

ObjectList SceneGraph::getCollisions(const Object* object, Vector where) const {
    // Fills the member buffer candidates_, whose pointers are then copied into a new ObjectList;
    // insert drops any null.
    findCollisions(object, where, candidates_);
    ObjectList collisions;
    for (Object* other : candidates_) {
        collisions.insert(other);
    }
    return collisions;
}

void SceneGraph::findCollisions(const Object* object, Vector where, std::vector<Object*>& found) const {
    const Box placed = getWorldBox(object, where);
    // When the grid returns false, the linear scan of all solid objects answers instead.
    if (!grid_.candidates(placed, found)) {
        const ObjectList scanned = scanCollisions(object, where);
        ObjectListIterator it(&scanned);
        for (it.first(); !it.isDone(); it.next()) {
            found.push_back(it.currentObject());
        }
        return;
    }
    // The grid has tested the boxes, which it keeps as the objects stand: only the asker is left.
    found.erase(std::remove(found.begin(), found.end(), object), found.end());
}

ObjectList SceneGraph::scanCollisions(const Object* object, Vector where) const {
    const Box placed = getWorldBox(object, where);
    ObjectList collisions;
    // Walks a copy of the solid set, not the indexed set itself.
    const ObjectList solid = solidObjects();
    ObjectListIterator it(&solid);
    for (it.first(); !it.isDone(); it.next()) {
        Object* other = it.currentObject();
        // Each other object is tested at its current place against the asker placed at where.
        if (other != object && boxIntersectsBox(getWorldBox(other), placed)) {
            collisions.insert(other);
        }
    }
    return collisions;
}

} // namespace gv
