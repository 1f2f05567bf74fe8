#pragma once

// Two windows over the network: one program listens, another connects; each player walks a piece
// of their own (W, A, S, D or the arrow keys; Q quits) and sees the other's. Whenever the local
// piece moves, its position goes to the other program as attribute text (Object::serialize),
// framed as one message by the network manager; the receiver applies the text to its copy of the
// remote piece (Object::deserialize).

#include <string>

#include "engine/gravlen.h"

// Where each side's piece starts.
const gv::Vector LISTENER_START(10, 8);
const gv::Vector CONNECTOR_START(40, 8);
const std::string RECEIVED_COUNTER = "Received";

// Builds the arena, the two pieces and the link. The listener listens at `host` and `port` (port
// "0" picks a free one: NetworkManager::getListeningPort says which); the connector connects to
// them. Call it after GameManager::startUp() with networking on. Returns 0, or -1 when it cannot
// listen or connect.
int setUpNetPieces(bool listener, const std::string& host, const std::string& port);
