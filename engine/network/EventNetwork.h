#pragma once

#include "engine/core/Event.h"

namespace gv {

const std::string NETWORK_EVENT = "gv-network";
// Reserved for games that route their own message kinds; the engine itself sends only NETWORK_EVENT.
const std::string CUSTOM_NETWORK_EVENT = "gv-custom-network";
const std::string KEYBOARD_NETWORK_EVENT = "gv-keyboard-network";
const std::string MOUSE_NETWORK_EVENT = "gv-mouse-network";

// True for the four network event types.
bool isNetworkEventType(const std::string& eventType);

// What a network event reports.
constexpr int NETWORK_UNDEFINED = -1;
constexpr int NETWORK_ACCEPT = 0;   // a connection was accepted
constexpr int NETWORK_RESERVED = 1; // valid, but sent by no engine operation
constexpr int NETWORK_CLOSE = 2;    // a connection is being closed; it is still at its index
constexpr int NETWORK_DATA = 3;     // a complete message is waiting; bytes counts its prefix too

// Sent by the network manager about one connection, named by its index in the manager's list.
class EventNetwork : public Event {
public:
    explicit EventNetwork(int label = NETWORK_UNDEFINED);

    int getLabel() const { return label_; }
    // Stores NETWORK_UNDEFINED (with a log line) for a value outside the known labels.
    void setLabel(int label);
    int getSocketIndex() const { return socketIndex_; }
    void setSocketIndex(int socketIndex) { socketIndex_ = socketIndex; }
    int getBytes() const { return bytes_; }
    void setBytes(int bytes) { bytes_ = bytes; }

private:
    int label_ = NETWORK_UNDEFINED;
    int socketIndex_ = -1;
    int bytes_ = 0;
};

} // namespace gv
