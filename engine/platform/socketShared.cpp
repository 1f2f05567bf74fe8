/*
 * The socket operations every system shares, built on each system's socketSystem functions: name
 * lookup, trying each looked-up address, sending within a deadline, and reading a socket's local
 * address. Each failure overwrites one process-wide error number through failWith, which
 * lastSocketError reads.
 */
#include "engine/platform/socket.h"
#include "engine/platform/socketSystem.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

namespace gv {

namespace {

// Errors of the operating system and those of the name lookup, in one number (see each
// system's lookUpError).
int lastError = 0;
constexpr int DISCARD_CHUNK_BYTES = 4096;

// Passive lookups give addresses to bind to; others use AI_ADDRCONFIG, which returns only the
// address families the machine has configured. Returns the list, or null with the cause recorded.
addrinfo* lookUp(const std::string& host, const std::string& port, bool passive) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = passive ? AI_PASSIVE : AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (result != 0) {
        socketSystem::failWith(socketSystem::lookUpError(result));
        return nullptr;
    }
    return found;
}

} // namespace

int socketSystem::failWith(int error) {
    lastError = error;
    return -1;
}

int lastSocketError() { return lastError; }

int socketListen(const std::string& host, const std::string& port) {
    addrinfo* addresses = lookUp(host, port, true);
    int handle = -1;
    // Stops at the first address that yields a socket; if none does, the recorded cause is the
    // last attempt's.
    for (const addrinfo* address = addresses; address && handle < 0; address = address->ai_next) {
        handle = socketSystem::listenOn(address);
    }
    freeaddrinfo(addresses);
    return handle;
}

int socketConnect(const std::string& host, const std::string& port, int timeoutMilliseconds) {
    // The deadline is fixed before the lookup, so the lookup and every address share one timeout.
    const long long deadline = socketSystem::monotonicMilliseconds() + timeoutMilliseconds;
    addrinfo* addresses = lookUp(host, port, false);
    int handle = -1;
    for (const addrinfo* address = addresses; address && handle < 0; address = address->ai_next) {
        handle = socketSystem::connectTo(address, deadline);
    }
    freeaddrinfo(addresses);
    return handle;
}

int socketDiscardInput(int handle) {
    char buffer[DISCARD_CHUNK_BYTES];
    int dropped = 0;
    // Stops at the first non-positive read: nothing waiting, peer finished, or an error.
    for (int received = socketReceive(handle, buffer, sizeof buffer); received > 0;
         received = socketReceive(handle, buffer, sizeof buffer)) {
        dropped += received;
    }
    return dropped;
}

int socketSendWithin(int handle, const void* buffer, int bytes, int timeoutMilliseconds) {
    const long long deadline = socketSystem::monotonicMilliseconds() + timeoutMilliseconds;
    const char* next = static_cast<const char*>(buffer);
    int done = 0;
    while (done < bytes) {
        const int sent = socketSend(handle, next + done, bytes - done);
        if (sent < 0) {
            break;
        }
        done += sent;
        // A full send buffer waits for room until the deadline, while a partial send loops at
        // once. For example, 10000 bytes with 6000 accepted, then 0, waits before sending 4000.
        if (sent == 0 && socketSystem::waitUntilWritable(handle, deadline) <= 0) {
            break;
        }
    }
    return done;
}

std::string socketLocalAddress(int handle) {
    sockaddr_storage address{};
    if (!socketSystem::localAddress(handle, address)) {
        return "";
    }
    char text[NI_MAXHOST];
    const int result = getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof address, text, sizeof text,
                                   nullptr, 0, NI_NUMERICHOST);
    if (result != 0) {
        socketSystem::failWith(result);
        return "";
    }
    return text;
}

int socketLocalPort(int handle) {
    sockaddr_storage address{};
    if (!socketSystem::localAddress(handle, address)) {
        return -1;
    }
    // Reads the port by address family, then converts it from network byte order.
    const unsigned short port = address.ss_family == AF_INET6
                                    ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                    : reinterpret_cast<sockaddr_in*>(&address)->sin_port;
    return ntohs(port);
}

} // namespace gv
