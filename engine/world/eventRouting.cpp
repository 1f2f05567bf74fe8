/*
 * Maps an event type to the manager that delivers it: step events to the game manager, network
 * types to the network manager, keyboard and mouse to the input manager, and everything else to
 * the world manager.
 */
#include "engine/world/eventRouting.h"

#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/display/InputManager.h"
#include "engine/network/EventNetwork.h"
#include "engine/network/NetworkManager.h"
#include "engine/world/WorldManager.h"

namespace gv {

namespace {

bool isInputEvent(const std::string& eventType) {
    return eventType == KEYBOARD_EVENT || eventType == MOUSE_EVENT;
}

bool isNetworkEvent(const std::string& eventType) {
    return eventType == NETWORK_EVENT || eventType == CUSTOM_NETWORK_EVENT ||
           eventType == KEYBOARD_NETWORK_EVENT || eventType == MOUSE_NETWORK_EVENT;
}

} // namespace

Manager& managerForEvent(const std::string& eventType) {
    if (eventType == STEP_EVENT) {
        return GameManager::getInstance();
    }
    if (isNetworkEvent(eventType)) {
        return NetworkManager::getInstance();
    }
    if (isInputEvent(eventType)) {
        return InputManager::getInstance();
    }
    // The fallback: any type not listed above, such as a collision or view event, lands here.
    return WorldManager::getInstance();
}

} // namespace gv
