#include "engine/platform/socket.h"
#include "engine/platform/socketSystem.h"

#include <cstdlib>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mstcpip.h>
#include <windows.h>

#include "engine/platform/windows/systemText.h"

namespace gv {

namespace {

using socketSystem::failWith;

long long receiveCalls = 0;

int failWithSocketError() { return failWith(WSAGetLastError()); }

// Winsock's handles are pointer-sized, but the kernel hands out small values, so they fit the
// engine's int handles.
SOCKET toSocket(int handle) { return static_cast<SOCKET>(static_cast<unsigned int>(handle)); }
int toHandle(SOCKET socket) { return socket == INVALID_SOCKET ? -1 : static_cast<int>(socket); }

bool makeNonBlocking(SOCKET socket) {
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
}

// A non-blocking socket that child processes do not inherit; INVALID_SOCKET with lastError set.
SOCKET openSocket(const addrinfo* address) {
    const SOCKET socket = WSASocketW(address->ai_family, address->ai_socktype, address->ai_protocol, nullptr,
                                     0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        failWithSocketError();
        return INVALID_SOCKET;
    }
    if (!makeNonBlocking(socket)) {
        failWithSocketError();
        closesocket(socket);
        return INVALID_SOCKET;
    }
    return socket;
}

// A peer that vanished without a word (its machine or the network went away) is found out by
// keepalive probes after this long; Windows gives up after ten unanswered probes.
constexpr ULONG KEEPALIVE_IDLE_MILLISECONDS = 10000;
constexpr ULONG KEEPALIVE_INTERVAL_MILLISECONDS = 5000;

void setOption(SOCKET socket, int level, int option, int value) {
    setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value);
}

// Game messages are small and latency matters more than packing them into fewer packets; and a
// connection whose peer is gone must not hold its slot for ever.
void tuneConnection(SOCKET socket) {
    setOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
    tcp_keepalive keepalive{1, KEEPALIVE_IDLE_MILLISECONDS, KEEPALIVE_INTERVAL_MILLISECONDS};
    DWORD returned = 0;
    WSAIoctl(socket, SIO_KEEPALIVE_VALS, &keepalive, sizeof keepalive, nullptr, 0, &returned, nullptr,
             nullptr);
}

int millisecondsUntil(long long deadline) {
    const long long left = deadline - socketSystem::monotonicMilliseconds();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `socket` can take bytes, or its connect has failed, or `deadline` passes. select()
// rather than WSAPoll(), which does not report a refused connect on older systems. Returns 1
// when ready, 0 at the deadline, -1 on error.
int waitUntilSocketWritable(SOCKET socket, long long deadline) {
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    const int left = millisecondsUntil(deadline);
    timeval timeout{left / 1000, (left % 1000) * 1000};
    const int ready = select(0, nullptr, &writable, &failed, &timeout);
    return ready < 0 ? failWithSocketError() : ready;
}

int pendingError(SOCKET socket) {
    int error = 0;
    int length = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) {
        return WSAGetLastError();
    }
    return error;
}

// Waits for a non-blocking connect to finish. Returns 0, or -1 with lastError set.
int finishConnect(SOCKET socket, long long deadline) {
    const int ready = waitUntilSocketWritable(socket, deadline);
    if (ready < 0) {
        return -1;
    }
    if (ready == 0) {
        return failWith(WSAETIMEDOUT);
    }
    const int error = pendingError(socket);
    return error == 0 ? 0 : failWith(error);
}

bool isTransient(int error) { return socketWouldBlock(error) || error == WSAEINTR; }

bool isConnectionFailure(int error) {
    return error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAENETRESET ||
           error == WSAETIMEDOUT || error == WSAENOTCONN || error == WSAESHUTDOWN;
}

// Looks at the next byte without taking it: 1 when there is one, 0 when the peer has finished
// sending, -1 when nothing is waiting yet, -2 when the connection has failed.
int peekState(SOCKET socket) {
    char next = 0;
    const int received = recv(socket, &next, 1, MSG_PEEK);
    if (received >= 0) {
        return received;
    }
    return isConnectionFailure(WSAGetLastError()) ? -2 : -1;
}

void stopSocketLibrary() { WSACleanup(); }

} // namespace

// Winsock error codes (WSAE...) and the name lookup's (EAI_..., the same numbers) share one
// range, so one number says either.
int socketSystem::lookUpError(int result) { return result; }

long long socketSystem::monotonicMilliseconds() { return static_cast<long long>(GetTickCount64()); }

int socketSystem::waitUntilWritable(int handle, long long deadline) {
    return waitUntilSocketWritable(toSocket(handle), deadline);
}

int socketSystem::listenOn(const addrinfo* address) {
    const SOCKET socket = openSocket(address);
    if (socket == INVALID_SOCKET) {
        return -1;
    }
    // Windows lets another program take over a port bound with SO_REUSEADDR; exclusive use keeps
    // the game's port its own (a restarted game can still take it back at once).
    setOption(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1);
    if (::bind(socket, address->ai_addr, static_cast<int>(address->ai_addrlen)) != 0 ||
        ::listen(socket, SOMAXCONN) != 0) {
        failWithSocketError();
        closesocket(socket);
        return -1;
    }
    return toHandle(socket);
}

int socketSystem::connectTo(const addrinfo* address, long long deadline) {
    const SOCKET socket = openSocket(address);
    if (socket == INVALID_SOCKET) {
        return -1;
    }
    if (::connect(socket, address->ai_addr, static_cast<int>(address->ai_addrlen)) != 0) {
        const int result =
            WSAGetLastError() == WSAEWOULDBLOCK ? finishConnect(socket, deadline) : failWithSocketError();
        if (result != 0) {
            closesocket(socket);
            return -1;
        }
    }
    tuneConnection(socket);
    return toHandle(socket);
}

bool socketSystem::localAddress(int handle, sockaddr_storage& address) {
    int length = sizeof address;
    if (getsockname(toSocket(handle), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        failWithSocketError();
        return false;
    }
    return true;
}

int startSocketLibrary() {
    static const int result = [] {
        WSADATA data{};
        const int error = WSAStartup(MAKEWORD(2, 2), &data);
        if (error != 0) {
            return failWith(error);
        }
        // Once per process, balanced at exit, so that callers need no clean-up of their own.
        std::atexit(stopSocketLibrary);
        return 0;
    }();
    return result;
}

bool isValidSocket(int handle) { return handle >= 0; }

int socketAccept(int listener) {
    const SOCKET socket = ::accept(toSocket(listener), nullptr, nullptr);
    if (socket == INVALID_SOCKET) {
        return failWithSocketError();
    }
    // Accepted sockets inherit the listener's non-blocking mode; set it anyway, as it is relied upon.
    if (!makeNonBlocking(socket)) {
        failWithSocketError();
        closesocket(socket);
        return -1;
    }
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    tuneConnection(socket);
    return toHandle(socket);
}

int socketClose(int handle) { return closesocket(toSocket(handle)) == 0 ? 0 : failWithSocketError(); }

int socketReset(int handle) {
    const linger abort{1, 0};
    setsockopt(toSocket(handle), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
    return socketClose(handle);
}

int socketShutdownSending(int handle) {
    return shutdown(toSocket(handle), SD_SEND) == 0 ? 0 : failWithSocketError();
}

int socketBytesWaiting(int handle) {
    u_long waiting = 0;
    return ioctlsocket(toSocket(handle), FIONREAD, &waiting) == 0 ? static_cast<int>(waiting)
                                                                  : failWithSocketError();
}

long long socketReceiveCalls() { return receiveCalls; }

int socketReceive(int handle, void* buffer, int bytes) {
    receiveCalls++;
    const int received = recv(toSocket(handle), static_cast<char*>(buffer), bytes, 0);
    if (received < 0) {
        const int error = WSAGetLastError();
        return isTransient(error) ? 0 : failWith(error);
    }
    if (received == 0 && bytes > 0) {
        return SOCKET_PEER_FINISHED;
    }
    return received;
}

// Winsock raises no signal for a vanished peer: the send fails with an error.
int socketSend(int handle, const void* buffer, int bytes) {
    const int sent = send(toSocket(handle), static_cast<const char*>(buffer), bytes, 0);
    if (sent < 0) {
        const int error = WSAGetLastError();
        return isTransient(error) ? 0 : failWith(error);
    }
    return sent;
}

// Windows reports no half-closed state apart from reading: a connection has failed once the
// system holds an error for it or looking at its input does.
bool socketFailed(int handle) {
    const SOCKET socket = toSocket(handle);
    return pendingError(socket) != 0 || peekState(socket) == -2;
}

// Seen only once everything the peer sent before finishing has been read.
bool socketPeerHungUp(int handle) {
    const SOCKET socket = toSocket(handle);
    const int state = peekState(socket);
    return pendingError(socket) != 0 || state == 0 || state == -2;
}

bool socketWouldBlock(int error) { return error == WSAEWOULDBLOCK; }

std::string socketErrorText(int error) { return systemErrorText(static_cast<unsigned long>(error)); }

} // namespace gv
