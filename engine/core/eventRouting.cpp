/*
 * Chooses which manager owns an event type by testing for the step first, then network types, then
 * input types, so a type matched by more than one test goes to the first; anything unmatched falls
 * to the world manager.
 */
#include "engine/core/eventRouting.h"

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/display/InputManager.h"
#include "engine/network/EventNetwork.h"
#include "engine/network/NetworkManager.h"
#include "engine/world/WorldManager.h"

namespace gv {

Manager& managerForEvent(const std::string& eventType) {
    if (eventType == STEP_EVENT) {
        return GameManager::getInstance();
    }
    if (isNetworkEventType(eventType)) {
        return NetworkManager::getInstance();
    }
    if (isInputEventType(eventType)) {
        return InputManager::getInstance();
    }
    return WorldManager::getInstance();
}

} // namespace gv
