#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/world/Box.h"
#include "engine/world/IndexedObjectList.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SpatialGrid.h"
#include "engine/world/Vector.h"

namespace gv {

// Files the world's objects in the sets the world's passes walk: active, inactive, solid,
// visible per altitude, and active per type; and the solid ones also in a grid of buckets by
// where their boxes lie (the bucket edge is the collision_bucket_size setting), so that a
// collision query looks only at the objects near its box. Every set keeps its order and finds
// an object without a search.
// Invariants: every object in the world is in exactly one of the active and inactive sets; an
// inactive object is in no other set; an active object is in its type's list, in the solid set
// exactly when solid and in its altitude's visible set exactly when visible.
// The update operations are called by the object's setters with the new value while the object
// still holds the old one. Results are 0, or -1 on failure; while the game is over, failures to
// take objects out of or put them into the sets are neither logged nor counted, since objects
// are then torn down in bulk.
class SceneGraph {
public:
    SceneGraph() = default;

    // -1 (reported as the reason start-up failed) when the bucket size setting cannot work.
    int startUp();
    void shutDown();

    // The world's boundary, where the grid keeps its buckets in an array.
    void setBoundary(Box boundary);

    int insertObject(Object* object);
    // Takes the object out of every set; -1 (logged) when it was missing from any.
    int removeObject(Object* object);

    int updateActive(Object* object, bool active);
    int updateVisible(Object* object, bool visible);
    int updateAltitude(Object* object, int altitude);
    int updateSolidness(Object* object, Solidness solidness);
    int updateType(Object* object, const std::string& type);
    // Refiles a solid object in the grid for its box at `position`.
    int updatePosition(Object* object, Vector position);

    // Copies, so callers may change the scene while they walk them.
    ObjectList activeObjects() const;
    ObjectList inactiveObjects() const;
    ObjectList solidObjects() const;
    // Empty (and logged) outside 0 to 4.
    ObjectList visibleObjects(int altitude) const;
    // The active objects of a type; empty when there are none.
    ObjectList objectsOfType(const std::string& type);
    // The solid objects other than `object` whose world box meets `object`'s box placed at `where`,
    // in the order of the solid set.
    ObjectList getCollisions(const Object* object, Vector where) const;
    // The same into `found`, without building a list.
    void findCollisions(const Object* object, Vector where, std::vector<Object*>& found) const;
    // The same by walking the whole solid set: what getCollisions must give.
    ObjectList scanCollisions(const Object* object, Vector where) const;
    // Changes whenever an object is filed, refiled or moved, so that a cache of collision answers
    // holds while it stays the same.
    std::uint64_t getRevision() const { return revision_; }

private:
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    // Empties the grid, lets `change` change it, and files the solid objects again.
    template <typename Change> void regrid(Change change);
    int deactivate(Object* object);
    int activate(Object* object);
    // The type's list, created empty on first use.
    IndexedObjectList& typeList(const std::string& type);
    // The solid set and the grid together.
    int insertSolid(Object* object);
    int removeSolid(const Object* object);

    IndexedObjectList objects_;
    IndexedObjectList solidObjects_;
    IndexedObjectList visibleObjects_[MAX_ALTITUDE + 1];
    IndexedObjectList inactiveObjects_;
    std::map<std::string, IndexedObjectList> typeMap_;
    SpatialGrid grid_;
    std::uint64_t revision_ = 0;
    // Reused by every query.
    mutable std::vector<Object*> candidates_;
};

} // namespace gv
