#include "engine/network/NetworkManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/network/EventNetwork.h"
#include "engine/platform/TimeSource.h"
#include "engine/platform/socket.h"

namespace gv {

namespace {

// The second line of every socket error report: the platform's code and its text.
void writeSocketError() {
    const int error = lastSocketError();
    LogManager::getInstance().writeLog("\t%d - %s", error, socketErrorText(error).c_str());
}

int prefixValue(const char* bytes) {
    std::int32_t length = 0;
    std::memcpy(&length, bytes, MESSAGE_PREFIX_BYTES);
    return length;
}

std::int64_t now() { return TimeSource::current().nowMicroseconds(); }

bool hasPassed(std::int64_t since, int milliseconds) {
    return milliseconds > 0 && now() - since > milliseconds * 1000LL;
}

void announce(const NetworkManager& network, int label, int index, int bytes = 0) {
    EventNetwork event(label);
    event.setSocketIndex(index);
    event.setBytes(bytes);
    network.onEvent(&event);
}

} // namespace

NetworkManager::NetworkManager()
    : listener_(INVALID_SOCKET_HANDLE), maxMessage_(DEFAULT_NETWORK_MAX_MESSAGE) {
    setType("NetworkManager");
}

NetworkManager& NetworkManager::getInstance() {
    static NetworkManager instance;
    return instance;
}

int NetworkManager::startUp() {
    if (isStarted()) {
        return Manager::startUp();
    }
    LogManager& log = LogManager::getInstance();
    if (startSocketLibrary() != 0) {
        log.writeLog("NetworkManager::startUp(): Error! WSAStartup() code : %d", lastSocketError());
        return 1;
    }
    const Config& config = Config::getInstance();
    idleTimeout_ = config.getNetworkIdleTimeout();
    messageTimeout_ = config.getNetworkMessageTimeout();
    keepHalfClosed_ = config.getNetworkKeepHalfClosed();
    maxMessage_ = config.getNetworkMaxMessage();
    if (maxMessage_ < MESSAGE_PREFIX_BYTES) {
        log.writeLog("NetworkManager::startUp(): Warning! network_max_message %d is below %d, using %d.",
                     maxMessage_, MESSAGE_PREFIX_BYTES, DEFAULT_NETWORK_MAX_MESSAGE);
        maxMessage_ = DEFAULT_NETWORK_MAX_MESSAGE;
    }
    Manager::startUp();
    log.writeLog(5, "NetworkManager::startUp(): successfully started.");
    return 0;
}

void NetworkManager::shutDown() {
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
    return addConnection(handle);
}

int NetworkManager::addConnection(int handle) {
    Connection connection;
    connection.handle = handle;
    connection.id = nextConnectionId_++;
    connection.lastInput = now();
    connections_.push_back(std::move(connection));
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
        if (socketWouldBlock(lastSocketError())) {
            log.writeLog(15, "NetworkManager::accept(): No new connection. Not blocking.");
            return -1;
        }
        log.writeLog("NetworkManager::accept(): Error! accept() returned:");
        writeSocketError();
        return -2;
    }
    if (getNumConnections() >= maxSockets_) {
        log.writeLog(1, "NetworkManager::accept(): Warning! accept() connection, but at limit (%d).",
                     maxSockets_);
        log.writeLog(1, "\tUse NM.setMaxSockets() to change.");
        socketClose(handle);
        return -1;
    }
    log.writeLog(1, "NetworkManager::accept(): New connection.");
    const int index = addConnection(handle);
    announce(*this, NETWORK_ACCEPT, index);
    return index;
}

int NetworkManager::getNumConnections() const { return static_cast<int>(connections_.size()); }

int NetworkManager::setMaxSockets(int maxSockets) {
    if (maxSockets < 0) {
        LogManager::getInstance().writeLog("NetworkManager::setMaxSockets(): Error! Maximum %d is negative.",
                                           maxSockets);
        return -1;
    }
    maxSockets_ = maxSockets;
    return 0;
}

bool NetworkManager::isConnected(int index) const {
    return index >= 0 && index < getNumConnections() && isValidSocket(connections_[index].handle);
}

int NetworkManager::isData(int index) const {
    LogManager& log = LogManager::getInstance();
    if (!isConnected(index)) {
        log.writeLog("NetworkManager::isData(): Error! Sock index %d not connected.", index);
        return -1;
    }
    const Connection& connection = connections_[index];
    const int waiting = socketBytesWaiting(connection.handle);
    if (waiting < 0) {
        log.writeLog("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
        writeSocketError();
        return -1;
    }
    return waiting + static_cast<int>(connection.received.size() - connection.start);
}

int NetworkManager::genDataEvents(int index) {
    if (!isConnected(index)) {
        return 0;
    }
    flushOutput(index, "genDataEvents");
    const int length = collectMessage(index, "genDataEvents");
    if (length < 0) {
        return -1;
    }
    if (length == 0) {
        closeIfGone(index);
        return 0;
    }
    LogManager::getInstance().writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).",
                                       length);
    announce(*this, NETWORK_DATA, index, length);
    return 1;
}

int NetworkManager::collectMessage(int index, const char* origin) {
    for (;;) {
        const int length = frontMessage(index, origin);
        if (length != 0 || connections_[index].peerFinished) {
            return length;
        }
        const std::size_t before = connections_[index].received.size() - connections_[index].start;
        if (readAvailable(index, origin) != 0) {
            return -1;
        }
        const Connection& connection = connections_[index];
        if (connection.received.size() - connection.start == before) {
            return 0;
        }
    }
}

int NetworkManager::readAvailable(int index, const char* origin) {
    LogManager& log = LogManager::getInstance();
    Connection& connection = connections_[index];
    const int received = socketReceive(connection.handle, readBuffer_, RECEIVE_CHUNK_BYTES);
    if (received == SOCKET_PEER_FINISHED) {
        log.writeLog(1, "NetworkManager::%s(): Connection %d has finished sending.", origin, index);
        connection.peerFinished = true;
        return 0;
    }
    if (received < 0) {
        log.writeLog("NetworkManager::%s(): Error! recv() returned:", origin);
        writeSocketError();
        const std::size_t unfinished = connection.received.size() - connection.start;
        if (unfinished > 0) {
            log.writeLog("NetworkManager::%s(): Warning! Connection %d failed in the middle of a message, "
                         "%zu bytes dropped.",
                         origin, index, unfinished);
        }
        closeConnection(index, Closing::ORDERLY);
        return -1;
    }
    if (received == 0) {
        return 0;
    }
    try {
        // Handed-out messages are dropped only now, so that splitting them off costs no copying.
        connection.received.erase(0, connection.start);
        connection.start = 0;
        connection.received.append(readBuffer_, static_cast<std::size_t>(received));
    } catch (const std::bad_alloc&) {
        log.writeLog("NetworkManager::%s(): Error! Out of memory holding %zu bytes for connection %d, "
                     "closing it.",
                     origin, connection.received.size() + static_cast<std::size_t>(received), index);
        closeConnection(index, Closing::ORDERLY);
        return -1;
    }
    connection.lastInput = now();
    if (connection.messageBegun < 0) {
        connection.messageBegun = connection.lastInput;
    }
    return 0;
}

int NetworkManager::frontMessage(int index, const char* origin) {
    const Connection& connection = connections_[index];
    const std::size_t buffered = connection.received.size() - connection.start;
    if (buffered < MESSAGE_PREFIX_BYTES) {
        return 0;
    }
    const int length = prefixValue(connection.received.data() + connection.start);
    if (!isAcceptableLength(length)) {
        LogManager::getInstance().writeLog("NetworkManager::%s(): Error! Message length %d on connection "
                                           "%d is outside %d to %d, closing it.",
                                           origin, length, index, MESSAGE_PREFIX_BYTES, maxMessage_);
        closeConnection(index, Closing::RESET);
        return -1;
    }
    return buffered >= static_cast<std::size_t>(length) ? length : 0;
}

bool NetworkManager::isAcceptableLength(int length) const {
    return length >= MESSAGE_PREFIX_BYTES && length <= maxMessage_;
}

bool NetworkManager::closeIfGone(int index) {
    LogManager& log = LogManager::getInstance();
    const Connection& connection = connections_[index];
    const int unfinished = static_cast<int>(connection.received.size() - connection.start);
    if (connection.peerFinished && unfinished > 0) {
        log.writeLog(
            "NetworkManager::genDataEvents(): Warning! Connection %d closed by peer in the middle of a "
            "message, %d bytes dropped.",
            index, unfinished);
        closeConnection(index, Closing::ORDERLY);
        return true;
    }
    // Every complete message has been handed out by now. A kept peer is gone only once it stops reading too.
    const bool peerGone = connection.peerFinished && (!keepHalfClosed_ || socketFailed(connection.handle));
    if (connection.sendFailed || peerGone) {
        log.writeLog(1, "NetworkManager::genDataEvents(): Connection %d closed by peer.", index);
        closeConnection(index, Closing::ORDERLY);
        return true;
    }
    if (unfinished > 0 && hasPassed(connection.messageBegun, messageTimeout_)) {
        log.writeLog("NetworkManager::genDataEvents(): Error! Connection %d did not finish a message within "
                     "%d ms, %d bytes dropped, closing it.",
                     index, messageTimeout_, unfinished);
        closeConnection(index, Closing::RESET);
        return true;
    }
    if (hasPassed(connection.lastInput, idleTimeout_)) {
        log.writeLog("NetworkManager::genDataEvents(): Warning! Connection %d sent nothing for %d ms, "
                     "closing it.",
                     index, idleTimeout_);
        closeConnection(index, Closing::ORDERLY);
        return true;
    }
    return false;
}

int NetworkManager::close(int index) { return closeConnection(index, Closing::ORDERLY); }

int NetworkManager::closeConnection(int index, Closing how) {
    LogManager& log = LogManager::getInstance();
    if (index < 0 || index >= getNumConnections()) {
        log.writeLog("NetworkManager::close(): sock_index (%d) out of range.", index);
        return -1;
    }
    Connection& connection = connections_[index];
    if (!isValidSocket(connection.handle)) {
        return 0; // a handler of its own close event asked again
    }
    int result = 0;
    if (how == Closing::ORDERLY) {
        finishOutput(index);
        socketShutdownSending(connection.handle);
        const int unread = socketDiscardInput(connection.handle) +
                           static_cast<int>(connection.received.size() - connection.start);
        if (unread > 0) {
            log.writeLog(1, "NetworkManager::close(): Connection %d closed with %d bytes unread.", index,
                         unread);
        }
        result = socketClose(connection.handle);
    } else {
        result = socketReset(connection.handle);
    }
    if (result != 0) {
        log.writeLog("NetworkManager::close(): Error! close() returned:");
        writeSocketError();
    }
    connection.handle = INVALID_SOCKET_HANDLE;
    const int id = connection.id;
    announce(*this, NETWORK_CLOSE, index);
    // Handlers may have closed other connections meanwhile, so the entry is found again by its id.
    connections_.erase(std::find_if(connections_.begin(), connections_.end(),
                                    [id](const Connection& entry) { return entry.id == id; }));
    return 0;
}

void NetworkManager::finishOutput(int index) {
    Connection& connection = connections_[index];
    if (connection.unsent.empty()) {
        return;
    }
    const int bytes = static_cast<int>(std::min<std::size_t>(connection.unsent.size(), INT_MAX));
    const int sent =
        socketSendWithin(connection.handle, connection.unsent.data(), bytes, CLOSE_FLUSH_MILLISECONDS);
    markSent(connection, static_cast<std::size_t>(sent));
    if (!connection.unsent.empty()) {
        logDroppedOutput(index, "close");
    }
}

int NetworkManager::sendMessage(int index, std::string payload) {
    LogManager& log = LogManager::getInstance();
    if (!isConnected(index)) {
        log.writeLog("NetworkManager::sendMessage(): Error! Sock index %d not connected.", index);
        return -1;
    }
    if (payload.size() > static_cast<std::size_t>(maxMessage_ - MESSAGE_PREFIX_BYTES)) {
        log.writeLog(
            "NetworkManager::sendMessage(): Error! Message of %zu bytes is longer than the maximum %d.",
            payload.size() + MESSAGE_PREFIX_BYTES, maxMessage_);
        return -1;
    }
    Connection& connection = connections_[index];
    if (connection.sendFailed) {
        log.writeLog("NetworkManager::sendMessage(): Error! Connection %d no longer takes output.", index);
        return -1;
    }
    const std::int32_t length = static_cast<std::int32_t>(payload.size()) + MESSAGE_PREFIX_BYTES;
    const std::size_t unsentLimit = UNSENT_MESSAGES_LIMIT * static_cast<std::size_t>(maxMessage_);
    if (connection.unsent.size() + static_cast<std::size_t>(length) > unsentLimit) {
        log.writeLog("NetworkManager::sendMessage(): Error! Connection %d has %zu bytes still unsent, "
                     "message refused.",
                     index, connection.unsent.size());
        return -1;
    }
    char prefix[MESSAGE_PREFIX_BYTES];
    std::memcpy(prefix, &length, MESSAGE_PREFIX_BYTES);
    connection.unsent.append(prefix, MESSAGE_PREFIX_BYTES).append(payload);
    connection.unsentMessages.push_back(static_cast<std::size_t>(length));
    return flushOutput(index, "sendMessage");
}

int NetworkManager::flushOutput(int index, const char* origin) {
    Connection& connection = connections_[index];
    if (connection.unsent.empty()) {
        return 0;
    }
    const int chunk = static_cast<int>(std::min<std::size_t>(connection.unsent.size(), INT_MAX));
    const int sent = socketSend(connection.handle, connection.unsent.data(), chunk);
    if (sent < 0) {
        LogManager::getInstance().writeLog("NetworkManager::%s(): Error! send() returned:", origin);
        writeSocketError();
        logDroppedOutput(index, origin);
        connection.unsent.clear();
        connection.unsentMessages.clear();
        connection.sendFailed = true;
        return -1;
    }
    markSent(connection, static_cast<std::size_t>(sent));
    return 0;
}

void NetworkManager::markSent(Connection& connection, std::size_t sent) {
    connection.unsent.erase(0, sent);
    while (sent > 0) {
        std::size_t& front = connection.unsentMessages.front();
        const std::size_t done = std::min(sent, front);
        front -= done;
        sent -= done;
        if (front == 0) {
            connection.unsentMessages.pop_front();
        }
    }
}

void NetworkManager::logDroppedOutput(int index, const char* origin) const {
    const Connection& connection = connections_[index];
    LogManager::getInstance().writeLog(
        "NetworkManager::%s(): Warning! Connection %d dropped %zu unsent bytes of %zu messages.", origin,
        index, connection.unsent.size(), connection.unsentMessages.size());
}

int NetworkManager::receiveMessage(int index, std::string& payload) {
    if (!isConnected(index)) {
        LogManager::getInstance().writeLog(
            "NetworkManager::receiveMessage(): Error! Sock index %d not connected.", index);
        return -1;
    }
    const int length = collectMessage(index, "receiveMessage");
    if (length <= 0) {
        return length;
    }
    Connection& connection = connections_[index];
    try {
        payload.assign(connection.received, connection.start + MESSAGE_PREFIX_BYTES,
                       static_cast<std::size_t>(length - MESSAGE_PREFIX_BYTES));
    } catch (const std::bad_alloc&) {
        LogManager::getInstance().writeLog("NetworkManager::receiveMessage(): Error! Out of memory for a "
                                           "message of %d bytes on connection %d, closing it.",
                                           length, index);
        closeConnection(index, Closing::ORDERLY);
        return -1;
    }
    connection.start += static_cast<std::size_t>(length);
    // The next message's clock starts when this one is taken: its bytes may have come with it.
    connection.messageBegun = connection.start < connection.received.size() ? now() : -1;
    return 1;
}

int NetworkManager::getUnsentBytes(int index) const {
    return isConnected(index) ? static_cast<int>(connections_[index].unsent.size()) : 0;
}

} // namespace gv
