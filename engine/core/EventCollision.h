#pragma once

#include "engine/core/Event.h"
#include "engine/world/Vector.h"

namespace gv {

class Object;

const std::string COLLISION_EVENT = "gv-collision";

// Sent by the world manager to both objects of a collision, mover first.
class EventCollision : public Event {
public:
    EventCollision();
    EventCollision(Object* object1, Object* object2, Vector position);

    Vector getPosition() const { return position_; }
    void setPosition(Vector position) { position_ = position; }
    Object* getObject1() const { return object1_; }
    void setObject1(Object* object) { object1_ = object; }
    Object* getObject2() const { return object2_; }
    void setObject2(Object* object) { object2_ = object; }

private:
    Vector position_;
    Object* object1_ = nullptr;
    Object* object2_ = nullptr;
};

} // namespace gv
