/*
 * Both constructors set the type to COLLISION_EVENT; the default one leaves both object pointers
 * null.
 */
#include "engine/core/EventCollision.h"

namespace gv {

EventCollision::EventCollision() { setType(COLLISION_EVENT); }

EventCollision::EventCollision(Object* object1, Object* object2, Vector position)
    : position_(position), object1_(object1), object2_(object2) {
    setType(COLLISION_EVENT);
}

} // namespace gv
