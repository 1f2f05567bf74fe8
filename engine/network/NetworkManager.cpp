#include "engine/network/NetworkManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/network/EventNetwork.h"
#include "engine/platform/socket.h"

namespace gv {

namespace {

// The second line of every socket error report: the platform's code and its text.
void writeSocketError() {
    const int error = lastSocketError();
    LogManager::getInstance().writeLog("\t%d - %s", error, socketErrorText(error).c_str());
}

int prefixValue(const std::string& bytes) {
    std::int32_t length = 0;
    std::memcpy(&length, bytes.data(), MESSAGE_PREFIX_BYTES);
    return length;
}

// Bytes still missing from the message being collected: first its prefix, then the rest it announces.
int missingBytes(const std::string& collected) {
    const int size = static_cast<int>(collected.size());
    return size < MESSAGE_PREFIX_BYTES ? MESSAGE_PREFIX_BYTES - size : prefixValue(collected) - size;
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
    maxMessage_ = Config::getInstance().getNetworkMaxMessage();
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
    connections_.push_back(Connection{handle, nextConnectionId_++, "", ""});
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
    return waiting + static_cast<int>(connection.received.size());
}

int NetworkManager::genDataEvents(int index) {
    if (!isConnected(index)) {
        return 0;
    }
    flushOutput(connections_[index], "genDataEvents");
    // Sampled first: whatever the peer sent before leaving has arrived by the time this says so.
    const bool peerLeft = socketPeerHungUp(connections_[index].handle);
    const int length = collectMessage(index, "genDataEvents");
    if (length < 0) {
        return -1;
    }
    if (length == 0) {
        if (peerLeft) {
            closeLeftConnection(index);
        }
        return 0;
    }
    LogManager::getInstance().writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).",
                                       length);
    announce(*this, NETWORK_DATA, index, length);
    return 1;
}

int NetworkManager::collectMessage(int index, const char* origin) {
    std::string& collected = connections_[index].received;
    const int handle = connections_[index].handle;
    for (int missing = missingBytes(collected); missing > 0; missing = missingBytes(collected)) {
        const std::size_t before = collected.size();
        collected.resize(before + static_cast<std::size_t>(missing));
        const int received = socketReceive(handle, &collected[before], missing);
        collected.resize(before + static_cast<std::size_t>(std::max(received, 0)));
        if (received < 0) {
            LogManager::getInstance().writeLog("NetworkManager::%s(): Error! recv() returned:", origin);
            writeSocketError();
            return -1;
        }
        if (received == 0) {
            return 0;
        }
        if (before < MESSAGE_PREFIX_BYTES && collected.size() == MESSAGE_PREFIX_BYTES &&
            !isAcceptableLength(prefixValue(collected))) {
            LogManager::getInstance().writeLog("NetworkManager::%s(): Error! Message length %d on connection "
                                               "%d is outside %d to %d, closing it.",
                                               origin, prefixValue(collected), index, MESSAGE_PREFIX_BYTES,
                                               maxMessage_);
            close(index);
            return -1;
        }
    }
    return prefixValue(collected);
}

bool NetworkManager::isAcceptableLength(int length) const {
    return length >= MESSAGE_PREFIX_BYTES && length <= maxMessage_;
}

void NetworkManager::closeLeftConnection(int index) {
    LogManager& log = LogManager::getInstance();
    const int unfinished = static_cast<int>(connections_[index].received.size());
    if (unfinished > 0) {
        log.writeLog(
            "NetworkManager::genDataEvents(): Warning! Connection %d closed by peer in the middle of a "
            "message, %d bytes dropped.",
            index, unfinished);
    } else {
        log.writeLog(1, "NetworkManager::genDataEvents(): Connection %d closed by peer.", index);
    }
    close(index);
}

int NetworkManager::close(int index) {
    LogManager& log = LogManager::getInstance();
    if (index < 0 || index >= getNumConnections()) {
        log.writeLog("NetworkManager::close(): sock_index (%d) out of range.", index);
        return -1;
    }
    Connection& connection = connections_[index];
    if (!isValidSocket(connection.handle)) {
        return 0; // a handler of its own close event asked again
    }
    flushOutput(connection, "close");
    if (socketClose(connection.handle) != 0) {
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
    return flushOutput(connection, "sendMessage");
}

int NetworkManager::flushOutput(Connection& connection, const char* origin) {
    if (connection.unsent.empty()) {
        return 0;
    }
    const int chunk = static_cast<int>(std::min<std::size_t>(connection.unsent.size(), INT_MAX));
    const int sent = socketSend(connection.handle, connection.unsent.data(), chunk);
    if (sent < 0) {
        LogManager::getInstance().writeLog("NetworkManager::%s(): Error! send() returned:", origin);
        writeSocketError();
        connection.unsent.clear();
        return -1;
    }
    connection.unsent.erase(0, static_cast<std::size_t>(sent));
    return 0;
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
    std::string& collected = connections_[index].received;
    payload = collected.substr(MESSAGE_PREFIX_BYTES);
    collected.clear();
    return 1;
}

int NetworkManager::getUnsentBytes(int index) const {
    return isConnected(index) ? static_cast<int>(connections_[index].unsent.size()) : 0;
}

} // namespace gv
