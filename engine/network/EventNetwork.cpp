/*
 * Defines the network event: a type check over the four network event names, and a label setter
 * that guards against unknown labels.
 */
#include "engine/network/EventNetwork.h"

#include "engine/core/LogManager.h"

namespace gv {

bool isNetworkEventType(const std::string& eventType) {
    return eventType == NETWORK_EVENT || eventType == CUSTOM_NETWORK_EVENT || eventType == KEYBOARD_NETWORK_EVENT ||
           eventType == MOUSE_NETWORK_EVENT;
}

EventNetwork::EventNetwork(int label) {
    setType(NETWORK_EVENT);
    setLabel(label);
}

void EventNetwork::setLabel(int label) {
    // The known labels run without gaps from -1 to 3, so one range test covers them all.
    if (label < NETWORK_UNDEFINED || label > NETWORK_DATA) {
        LogManager::getInstance().writeLog("EventNetwork::setLabel(): Undefined type (%d).", label);
        label = NETWORK_UNDEFINED;
    }
    label_ = label;
}

} // namespace gv
