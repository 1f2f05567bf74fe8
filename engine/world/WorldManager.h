#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/world/Box.h"
#include "engine/world/ObjectList.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/Vector.h"

namespace gv {

class Object;

// Owns every game object: files them in the scene graph, moves them each frame, resolves
// collisions by solidness, deletes marked objects at the end of the frame's update, keeps the
// view on the followed object and draws the visible objects layer by layer.
class WorldManager : public Manager {
public:
    static WorldManager& getInstance();

    // Objects register here for every type no other manager delivers. Collision and out events
    // need no registration: the objects concerned get them directly.
    bool isValid(std::string eventType) const override;
    // Empties the world's settings (boundary, view, slack, following) and starts the scene graph.
    int startUp() override;
    // Deletes every object, also those that destructors create on the way.
    void shutDown() override;

    // Called by the object's constructor. -1 while the manager is not started.
    int insertObject(Object* object);
    // Called by the object's destructor: the object leaves every set, the deletions list and
    // the view's following.
    int removeObject(Object* object);
    // Deletes `object` at the end of the current (or next) update; marking twice deletes once.
    int markForDelete(Object* object);

    // The active objects, followed by the inactive ones when `inactive` is set.
    ObjectList getAllObjects(bool inactive = false) const;
    // The solid objects that `object` would touch at `where`.
    ObjectList getCollisions(const Object* object, Vector where) const;
    SceneGraph& getSceneGraph() { return sceneGraph_; }

    // Moves `object` to `where` unless a HARD obstacle (or, for a no-soft mover, a SOFT one)
    // refuses it. Both objects of every collision get the event before the refusal is decided.
    // Returns 0 if moved, -1 if not.
    int moveObject(Object* object, Vector where);
    // Moves every active object by its velocity, follows paths, applies accelerations, then
    // deletes the marked objects.
    void update();
    // Draws the visible objects that meet the view, altitude 0 first.
    void draw();

    void setBoundary(Box boundary);
    Box getBoundary() const { return boundary_; }
    void setView(Box view) { view_ = view; }
    Box getView() const { return view_; }
    // Centres the view on `centre`, kept between (0, 0) and the boundary's extents.
    void setViewPosition(Vector centre);
    // The view follows `object` (and centres on it at once); null stops following.
    // -1 when the object is not in the world.
    int setViewFollowing(Object* object);
    Object* getViewFollowing() const { return viewFollowing_; }
    // Per axis, the fraction of the view around its centre in which the followed object moves
    // without scrolling. Warns outside 0 to 1 but stores it.
    void setViewSlack(Vector slack);
    Vector getViewSlack() const { return viewSlack_; }

private:
    WorldManager();

    // Slides an avoiding mover off a HARD obstacle (changing `where`), then sends the collision
    // events. False when the move is refused.
    bool resolveCollisions(Object* object, Vector& where);
    // The position that slides `object` along the face of `obstacle` it is about to hit.
    Vector slidePosition(const Object* object, const Object* obstacle) const;
    // Sends the collision event to both objects of each collision; false if any refuses the move.
    bool collide(Object* object, const std::vector<Object*>& collisions, Vector where);
    void scrollToFollow(Vector position);
    void deleteMarkedObjects();
    // Whether marking `object` again would add nothing.
    bool markedAlready(const Object* object) const;
    // Deletes every object in the world once; true when the world was already empty.
    bool deleteAllObjects();

    SceneGraph sceneGraph_;
    ObjectList deletions_;
    bool walkingDeletions_ = false;
    // Entries of the deletions list that the running walk has deleted (they come first).
    int deletedInWalk_ = 0;
    Object* viewFollowing_ = nullptr;
    Box boundary_;
    Box view_;
    Vector viewSlack_;
    // The collision lists of the moves under way, one per depth: a collision handler may move
    // objects, and its move must not overwrite the list its caller still walks. Kept from move to
    // move, so that a move allocates nothing.
    std::deque<std::vector<Object*>> collisionLists_;
    std::size_t movesUnderWay_ = 0;
};

// A world position as a place on the screen in character cells, and back.
Vector worldToView(Vector worldPosition);
Vector viewToWorld(Vector viewPosition);

} // namespace gv
