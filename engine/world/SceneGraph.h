#pragma once

#include <map>
#include <string>

#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/Vector.h"

namespace gv {

// Files the world's objects in the sets the world's passes walk: active, inactive, solid,
// visible per altitude, and active per type. Plain lists, no spatial index.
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

    int startUp();
    void shutDown();

    int insertObject(Object* object);
    // Takes the object out of every set; -1 (logged) when it was missing from any.
    int removeObject(Object* object);

    int updateActive(Object* object, bool active);
    int updateVisible(Object* object, bool visible);
    int updateAltitude(Object* object, int altitude);
    int updateSolidness(Object* object, Solidness solidness);
    int updateType(Object* object, const std::string& type);
    // Positions file nothing in this organisation.
    int updatePosition(Object* object, Vector position);

    // Copies, so callers may change the scene while they walk them.
    ObjectList activeObjects() const;
    ObjectList inactiveObjects() const;
    ObjectList solidObjects() const;
    // Empty (and logged) outside 0 to 4.
    ObjectList visibleObjects(int altitude) const;
    // The active objects of a type; empty when there are none.
    ObjectList objectsOfType(const std::string& type);
    // The solid objects other than `object` whose world box meets `object`'s box placed at `where`.
    ObjectList getCollisions(const Object* object, Vector where) const;

private:
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    int deactivate(Object* object);
    int activate(Object* object);
    // The type's list, created empty on first use.
    ObjectList& typeList(const std::string& type);

    ObjectList objects_;
    ObjectList solidObjects_;
    ObjectList visibleObjects_[MAX_ALTITUDE + 1];
    ObjectList inactiveObjects_;
    std::map<std::string, ObjectList> typeMap_;
};

} // namespace gv
