#pragma once

#include <string>
#include <vector>

namespace gv {
class Event;
class EventCollision;
class Object;
} // namespace gv

// Whether either object named by the collision has the type.
bool collisionInvolves(const gv::EventCollision& collision, const std::string& type);

// Event handling of the small objects that react to contact only by removing themselves:
// a collision with an object of one of the `removers` types, or (when `leavesAtEdge`) leaving
// the world, marks `object` for deletion. Gives 1 for collision events and for the out event
// when `leavesAtEdge`, 0 for everything else.
int removeOnContact(gv::Object& object, const gv::Event* event, const std::vector<std::string>& removers,
                    bool leavesAtEdge);
