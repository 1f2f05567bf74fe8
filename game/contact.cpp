/*
 * Marks small objects for deletion on contact: collisionInvolves checks a type against both sides
 * of a collision, and removeOnContact applies it to each listed remover, or deletes on leaving the
 * world.
 */
#include "game/contact.h"

#include "engine/core/EventCollision.h"
#include "engine/core/EventOut.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

bool collisionInvolves(const gv::EventCollision& collision, const std::string& type) {
    return collision.getObject1()->getType() == type || collision.getObject2()->getType() == type;
}

int removeOnContact(gv::Object& object, const gv::Event* event, const std::vector<std::string>& removers,
                    bool leavesAtEdge) {
    if (leavesAtEdge && event->getType() == gv::OUT_EVENT) {
        gv::WorldManager::getInstance().markForDelete(&object);
        return 1;
    }
    const auto* collision = dynamic_cast<const gv::EventCollision*>(event);
    if (collision == nullptr) {
        return 0;
    }
    for (const std::string& remover : removers) {
        if (collisionInvolves(*collision, remover)) {
            gv::WorldManager::getInstance().markForDelete(&object);
            // One match is enough; the loop stops so the object is marked only once.
            break;
        }
    }
    return 1;
}
