#pragma once

#include <vector>

#include "engine/core/Manager.h"
#include "engine/world/Vector.h"

namespace gv {

class Clock;
class Object;
class PathFind;

// Runs the path searches of game objects. Each frame the game loop gives it the time the frame
// has left (never less than a tenth of the frame time), in which it advances all searches side by
// side, one cell each per sweep, and hands each object whose search ended a "gv-path" event
// (EventPath) directly.
//
// To send an object somewhere, give it a speed and call findPath:
//
//     hunter->setSpeed(0.5f);
//     gv::PathManager::getInstance().findPath(hunter, gv::Vector(40, 12));
//
// Over the next frames the object's base event handler receives the path, stores it, turns path
// following on and disposes of the search; the world then moves the object along the path at its
// speed, frame by frame, and stops it at the goal. A class that overrides eventHandler passes the
// path event on to Object::eventHandler (before it starts another search, since the base handler
// deletes the object's pending search); one that handles it alone drops the search with
// setPathSearch(nullptr), or is told again in every sweep. A search that finds no path ends with
// an event whose result is EventPath::NO_PATH; the object then keeps its old path.
//
// Paths run through cell centres and may pass the corner of a blocked cell diagonally, and an
// object steps up to a quarter of its speed past a node before it turns: a HARD object that walks
// along walls should slide off them (Object::setAvoidCollisions) rather than stop.
class PathManager : public Manager {
public:
    static PathManager& getInstance();

    // Takes a tenth of the game manager's frame time as the least time a cycle may use.
    int startUp() override;
    // Searches still running stay with their objects.
    void shutDown() override;

    // Starts a search that leads `object` from the cell it stands on to the cell of `goal` (the
    // nearest whole cell; cell (x, y) is centred on the world position (x, y)). A search the
    // object had pending is dropped. Gives 0, or -1 (logged) for a null object or a start or goal
    // outside the world boundary's grid, leaving any pending search alone.
    int findPath(Object* object, Vector goal);
    // Starts a search that leads `object` towards `target`, as it stands now: it ends at the first
    // cell where the object would touch the target, without stepping onto it. If the target is
    // destroyed before it is reached, the search ends without a path. Gives 0, or -1 (logged) as
    // above and for a null target.
    int findPath(Object* object, Object* target);

    // Advances the searches for `budget` milliseconds, or for the least cycle time when that is
    // longer. Called once per frame by the game loop.
    void cycle(int budget);
    // Takes `search` out of the cycle without deleting it. -1 for null or a search not running.
    // Called by the object that owns the search.
    int removeSearch(PathFind* search);
    // Called by a destroyed object: searches towards it end without a path.
    void forgetTarget(const Object* target);

    int getSearchCount() const { return static_cast<int>(searches_.size()); }
    int getMinimumCycleTime() const { return minimumCycleTime_; }

private:
    PathManager();

    int startSearch(Object* object, Object* target, Vector goal);
    // Gives every search one expansion, in order, until the clock passes `limit` milliseconds.
    void sweep(const Clock& clock, int limit);
    void deliverResult(PathFind* search, int result) const;

    // Not owned: each search belongs to its object.
    std::vector<PathFind*> searches_;
    int minimumCycleTime_ = 0;
    // Not moved back when a handler takes out the search it was given: the search that slides
    // into its place waits for the next sweep.
    int sweepIndex_ = 0;
};

} // namespace gv
