/*
 * Runs the engine's TCP networking as a manager: startUp reads the connection limits from the
 * configuration, and listen, connect and accept put Connection entries into a table, each tagged
 * with an id from a growing counter. Each frame drainFrame accepts one waiting peer and sweeps the
 * table with genDataEvents, which flushes a connection's queued output, collects the message at
 * its front and either announces it or asks whether the connection must end. Every close goes
 * through closeConnection, which closes the socket, announces the close while the entry still sits
 * at its index, and then erases it by id. Erasing shifts later entries down one index, so an index
 * held across a close may name another connection.
 */
#include "engine/network/NetworkManager.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/network/EventNetwork.h"
#include "engine/network/socketErrorLog.h"
#include "engine/platform/TimeSource.h"
#include "engine/platform/socket.h"

namespace gv {

namespace {

std::int64_t now() { return TimeSource::current().nowMicroseconds(); }

// Builds the event on the stack and passes its address to onEvent; bytes defaults to 0, which the
// accept and close events use.
void announce(const NetworkManager& network, int label, int index, int bytes = 0) {
    EventNetwork event(label);
    event.setSocketIndex(index);
    event.setBytes(bytes);
    network.onEvent(&event);
}

} // namespace

// The listener starts invalid, so isServer is false until listen succeeds; maxMessage gets its
// default here and startUp replaces it from the configuration.
NetworkManager::NetworkManager() : listener_(INVALID_SOCKET_HANDLE) {
    limits_.maxMessage = DEFAULT_NETWORK_MAX_MESSAGE;
    setType("NetworkManager");
}

NetworkManager& NetworkManager::getInstance() {
    static NetworkManager instance;
    return instance;
}

int NetworkManager::startUp() {
    // A second startUp reports success without rereading the configuration or resetting the
    // residual counters.
    if (alreadyStarted()) {
        return 0;
    }
    LogManager& log = LogManager::getInstance();
    if (startSocketLibrary() != 0) {
        log.writeLog("NetworkManager::startUp(): Error! WSAStartup() code : %d", lastSocketError());
        return 1;
    }
    const Config& config = Config::getInstance();
    limits_.idleTimeout = config.getNetworkIdleTimeout();
    limits_.messageTimeout = config.getNetworkMessageTimeout();
    limits_.keepHalfClosed = config.getNetworkKeepHalfClosed();
    limits_.maxMessage = config.getNetworkMaxMessage();
    // A maximum below the 4-byte prefix could not hold even an empty message, since every length
    // counts its own prefix; with 3, every message would be rejected, so the default is used
    // instead.
    if (limits_.maxMessage < MESSAGE_PREFIX_BYTES) {
        log.writeLog("NetworkManager::startUp(): Warning! network_max_message %d is below %d, using %d.",
                     limits_.maxMessage, MESSAGE_PREFIX_BYTES, DEFAULT_NETWORK_MAX_MESSAGE);
        limits_.maxMessage = DEFAULT_NETWORK_MAX_MESSAGE;
    }
    // No residual frames counted and no warning yet (-1), so the first frame that leaves data
    // unread is warned of at once.
    residualFrames_ = 0;
    residualReported_ = -1;
    Manager::startUp();
    log.writeLog(5, "NetworkManager::startUp(): successfully started.");
    return 0;
}

void NetworkManager::shutDown() {
    // close(0) erases the front entry, so each pass takes the next one; every connection is
    // announced as closing before the listener goes.
    while (!connections_.empty()) {
        close(0);
    }
    stopListening();
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "NetworkManager::shutDown(): successfully stopped.");
}

bool NetworkManager::isValid(std::string eventType) const {
    if (isNetworkEventType(eventType)) {
        return true;
    }
    LogManager::getInstance().writeLog("NetworkManager::isValid(): Error! NetworkManager does not handle %s.",
                                       eventType.c_str());
    return false;
}

int NetworkManager::listen() {
    const Config& config = Config::getInstance();
    return listen(config.getNetworkHost(), config.getNetworkPort());
}

int NetworkManager::listen(std::string host, std::string port) {
    LogManager& log = LogManager::getInstance();
    if (!isStarted()) {
        log.writeLog("NetworkManager::listen(): Error! NetworkManager not started.");
        return -1;
    }
    // Only one listener is kept: a second listen fails rather than replacing it.
    if (isServer()) {
        log.writeLog("NetworkManager::listen(): Error! Already listening on port %d.", getListeningPort());
        return -1;
    }
    const int handle = socketListen(host, port);
    if (!isValidSocket(handle)) {
        log.writeLog("NetworkManager::listen(): Error! Cannot listen on %s port %s:", host.c_str(),
                     port.c_str());
        writeSocketError();
        return -1;
    }
    listener_ = handle;
    // The address and port are read back from the socket, so with port "0" the log shows the port
    // actually chosen.
    log.writeLog(1, "NetworkManager::listen(): Listening on %s port %d.", getListeningAddress().c_str(),
                 getListeningPort());
    return 0;
}

bool NetworkManager::isServer() const { return listener_ != INVALID_SOCKET_HANDLE; }

std::string NetworkManager::getListeningAddress() const {
    return isServer() ? socketLocalAddress(listener_) : "";
}

int NetworkManager::getListeningPort() const { return isServer() ? socketLocalPort(listener_) : -1; }

void NetworkManager::stopListening() {
    if (!isServer()) {
        return;
    }
    // The handle is forgotten even when closing fails, so isServer turns false either way.
    if (socketClose(listener_) != 0) {
        LogManager::getInstance().writeLog("NetworkManager::shutDown(): Error! close() returned:");
        writeSocketError();
    }
    listener_ = INVALID_SOCKET_HANDLE;
}

int NetworkManager::connect() {
    const Config& config = Config::getInstance();
    return connect(config.getNetworkHost(), config.getNetworkPort());
}

int NetworkManager::connect(std::string host, std::string port) {
    LogManager& log = LogManager::getInstance();
    if (!isStarted()) {
        log.writeLog("NetworkManager::connect(): Error! NetworkManager not started.");
        return -1;
    }
    const int handle = socketConnect(host, port, CONNECT_TIMEOUT_MILLISECONDS);
    if (!isValidSocket(handle)) {
        log.writeLog("NetworkManager::connect(): Error! Cannot connect to %s port %s:", host.c_str(),
                     port.c_str());
        writeSocketError();
        return -1;
    }
    log.writeLog(1, "NetworkManager::connect(): Connected to %s port %s.", host.c_str(), port.c_str());
    // A connection made here is not announced; the caller learns its index from the return value.
    return addConnection(handle);
}

int NetworkManager::addConnection(int handle) {
    // Ids only grow, so they stay unique while indices shift on erase; the new entry is always
    // last.
    connections_.emplace_back(handle, nextConnectionId_++, limits_);
    return getNumConnections() - 1;
}

int NetworkManager::accept() {
    LogManager& log = LogManager::getInstance();
    if (!isServer()) {
        log.writeLog("NetworkManager::accept(): Error! Not setup as server.");
        return -2;
    }
    const int handle = socketAccept(listener_);
    if (!isValidSocket(handle)) {
        // A pending-free listener reports would-block, which is the ordinary empty case (-1), not
        // an error (-2).
        if (socketWouldBlock(lastSocketError())) {
            log.writeLog(15, "NetworkManager::accept(): No new connection. Not blocking.");
            return -1;
        }
        log.writeLog("NetworkManager::accept(): Error! accept() returned:");
        writeSocketError();
        return -2;
    }
    // The peer is taken off the pending queue and closed at once, so it does not wait there; with
    // the default limit of 1, a second client is refused.
    if (getNumConnections() >= maxSockets_) {
        log.writeLog(1, "NetworkManager::accept(): Warning! accept() connection, but at limit (%d).",
                     maxSockets_);
        log.writeLog(1, "\tUse NM.setMaxSockets() to change.");
        socketClose(handle);
        return -1;
    }
    log.writeLog(1, "NetworkManager::accept(): New connection.");
    const int index = addConnection(handle);
    // Announced only once it is in the table, so handlers can use the index at once.
    announce(*this, NETWORK_ACCEPT, index);
    return index;
}

int NetworkManager::getNumConnections() const { return static_cast<int>(connections_.size()); }

int NetworkManager::setMaxSockets(int maxSockets) {
    // Zero is accepted and makes accept refuse every new peer; lowering the limit closes none
    // already held.
    if (maxSockets < 0) {
        LogManager::getInstance().writeLog("NetworkManager::setMaxSockets(): Error! Maximum %d is negative.",
                                           maxSockets);
        return -1;
    }
    maxSockets_ = maxSockets;
    return 0;
}

bool NetworkManager::isConnected(int index) const {
    // While handlers of its close event run, an entry is still in the table but not open, so it
    // counts as not connected.
    return index >= 0 && index < getNumConnections() && connections_[index].isOpen();
}

int NetworkManager::isData(int index) const {
    if (!isConnected(index)) {
        LogManager::getInstance().writeLog("NetworkManager::isData(): Error! Sock index %d not connected.",
                                           index);
        return -1;
    }
    return connections_[index].countUnread();
}

int NetworkManager::genDataEvents(int index) {
    if (!isConnected(index)) {
        return 0;
    }
    // Queued output leaves on every sweep, so a peer that was slow to read still gets it without
    // the game sending again.
    connections_[index].flushOutput(index, "genDataEvents");
    const int length = collectMessage(index, "genDataEvents");
    // On -1 the private collectMessage has already closed the connection, and this index may now
    // name the next entry.
    if (length < 0) {
        return -1;
    }
    if (length == 0) {
        // Departure is checked only with no whole message waiting, so a peer that finished sending
        // keeps its connection while its complete messages are unread.
        closeIfDue(index, connections_[index].checkDeparture(index));
        return 0;
    }
    LogManager::getInstance().writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).",
                                       length);
    // The byte count includes the prefix: a 10-byte payload is announced as 14.
    announce(*this, NETWORK_DATA, index, length);
    return 1;
}

int NetworkManager::collectMessage(int index, const char* origin) {
    // The connection recorded how it must end; that closing is carried out here, so callers
    // getting -1 find the entry already gone.
    const int length = connections_[index].collectMessage(index, origin);
    if (length < 0) {
        closeIfDue(index, connections_[index].getDueClosing());
    }
    return length;
}

bool NetworkManager::closeIfDue(int index, Closing how) {
    if (how == Closing::NONE) {
        return false;
    }
    closeConnection(index, how);
    return true;
}

int NetworkManager::close(int index) { return closeConnection(index, Closing::ORDERLY); }

int NetworkManager::closeConnection(int index, Closing how) {
    if (index < 0 || index >= getNumConnections()) {
        LogManager::getInstance().writeLog("NetworkManager::close(): sock_index (%d) out of range.", index);
        return -1;
    }
    Connection& connection = connections_[index];
    if (!connection.isOpen()) {
        return 0; // a handler of its own close event asked again
    }
    // The socket is closed first, so close handlers find the entry at its index but no longer
    // open.
    connection.close(index, how);
    const int id = connection.getId();
    announce(*this, NETWORK_CLOSE, index);
    // Handlers may have closed other connections meanwhile, so the entry is found again by its id.
    connections_.erase(std::find_if(connections_.begin(), connections_.end(),
                                    [id](const Connection& entry) { return entry.getId() == id; }));
    return 0;
}

int NetworkManager::sendMessage(int index, std::string payload) {
    if (!isConnected(index)) {
        LogManager::getInstance().writeLog(
            "NetworkManager::sendMessage(): Error! Sock index %d not connected.", index);
        return -1;
    }
    // A failed send is not closed here; the connection records it, and a later genDataEvents check
    // closes it.
    return connections_[index].sendMessage(index, payload);
}

int NetworkManager::receiveMessage(int index, std::string& payload) {
    if (!isConnected(index)) {
        LogManager::getInstance().writeLog(
            "NetworkManager::receiveMessage(): Error! Sock index %d not connected.", index);
        return -1;
    }
    const int length = collectMessage(index, "receiveMessage");
    // Zero means no whole message yet; -1 means collectMessage already closed the connection.
    if (length <= 0) {
        return length;
    }
    if (connections_[index].takeMessage(index, length, payload) < 0) {
        // The closing the connection recorded is carried out before -1 is returned.
        closeIfDue(index, connections_[index].getDueClosing());
        return -1;
    }
    return 1;
}

int NetworkManager::getUnsentBytes(int index) const {
    // A closed or out-of-range index reports 0 rather than an error.
    return isConnected(index) ? connections_[index].getUnsentBytes() : 0;
}

void NetworkManager::drainFrame(int frameMilliseconds) {
    if (isServer()) {
        // At most one new connection is taken per frame.
        accept();
    }
    // Microseconds: a 33 ms frame gives 33 × 0.2 × 1000 = 6600; the int cast drops any fraction.
    const std::int64_t budget =
        static_cast<int>(static_cast<float>(frameMilliseconds) * NETWORK_FRAME_SHARE * 1000.0f);
    const std::int64_t begun = now();
    // Each genDataEvents announces at most one message per connection, so three waiting messages
    // need three sweeps; a message no handler reads is announced again each sweep, keeping the
    // loop going until the budget runs out.
    while (getNumConnections() > 0) {
        bool producedData = false;
        // The count is re-read after every call: a call may close a connection.
        for (int index = 0; index < getNumConnections(); index++) {
            producedData |= genDataEvents(index) > 0;
        }
        // A sweep with no announcement means nothing complete is waiting anywhere, so the frame
        // ends early.
        if (!producedData) {
            return;
        }
        // The budget is checked only between sweeps, so one sweep may run past it.
        if (now() - begun >= budget) {
            if (hasUnreadData()) {
                reportResidualData();
            }
            return;
        }
    }
}

// The last sweep may have read everything there was, so the connections are asked again.
bool NetworkManager::hasUnreadData() const {
    for (int index = 0; index < getNumConnections(); index++) {
        if (isData(index) > 0) {
            return true;
        }
    }
    return false;
}

void NetworkManager::reportResidualData() {
    // Every such frame is counted, but a warning is written at most once per interval: frames at
    // 0, 0.3, 0.6 and 1.0 s give a warning at 0 s with count 1 and one at 1.0 s with count 3.
    residualFrames_++;
    const std::int64_t reportedAt = now();
    if (residualReported_ >= 0 && reportedAt - residualReported_ < RESIDUAL_REPORT_INTERVAL) {
        return;
    }
    // The warning keeps the game loop's name: it is about frames, and logs are searched for it.
    LogManager::getInstance().writeLog(
        "GameManager::run(): Warning! Residual network data. Frames left with data unread: %d.",
        residualFrames_);
    residualFrames_ = 0;
    residualReported_ = reportedAt;
}

} // namespace gv
