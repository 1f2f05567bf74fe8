#include "engine/platform/socket.h"
#include "engine/platform/socketSystem.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace gv {

namespace {

using socketSystem::failWith;

long long receiveCalls = 0;

int failWithErrno() { return failWith(errno); }

int openSocket(const addrinfo* address) {
    return ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                    address->ai_protocol);
}

// A peer that vanished without a word (its machine or the network went away) is found out by
// keepalive probes after this long, and then given up after the probes below go unanswered.
constexpr int KEEPALIVE_IDLE_SECONDS = 10;
constexpr int KEEPALIVE_INTERVAL_SECONDS = 5;
constexpr int KEEPALIVE_PROBES = 3;

void setOption(int handle, int level, int option, int value) {
    setsockopt(handle, level, option, &value, sizeof value);
}

// Game messages are small and latency matters more than packing them into fewer packets; and a
// connection whose peer is gone must not hold its slot for ever.
void tuneConnection(int handle) {
    setOption(handle, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(handle, SOL_SOCKET, SO_KEEPALIVE, 1);
    setOption(handle, IPPROTO_TCP, TCP_KEEPIDLE, KEEPALIVE_IDLE_SECONDS);
    setOption(handle, IPPROTO_TCP, TCP_KEEPINTVL, KEEPALIVE_INTERVAL_SECONDS);
    setOption(handle, IPPROTO_TCP, TCP_KEEPCNT, KEEPALIVE_PROBES);
}

int millisecondsUntil(long long deadline) {
    const long long left = deadline - socketSystem::monotonicMilliseconds();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `handle` is ready for `events` or `deadline` passes; an interrupting signal does
// not extend the wait. Returns 1 when ready, 0 at the deadline, -1 on error.
int waitUntilReady(int handle, short events, long long deadline) {
    pollfd watched{handle, events, 0};
    for (;;) {
        const int ready = poll(&watched, 1, millisecondsUntil(deadline));
        if (ready >= 0) {
            return ready;
        }
        if (errno != EINTR) {
            return failWithErrno();
        }
    }
}

// Waits for a non-blocking connect to finish. Returns 0, or -1 with lastError set.
int finishConnect(int handle, long long deadline) {
    const int ready = waitUntilReady(handle, POLLOUT, deadline);
    if (ready < 0) {
        return -1;
    }
    if (ready == 0) {
        return failWith(ETIMEDOUT);
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        return failWithErrno();
    }
    return error == 0 ? 0 : failWith(error);
}

bool isTransient(int error) { return socketWouldBlock(error) || error == EINTR; }

} // namespace

// Positive errno values for the system, the (negative) lookup codes for the name lookup.
int socketSystem::lookUpError(int result) { return result == EAI_SYSTEM ? errno : result; }

long long socketSystem::monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

int socketSystem::waitUntilWritable(int handle, long long deadline) {
    return waitUntilReady(handle, POLLOUT, deadline);
}

int socketSystem::listenOn(const addrinfo* address) {
    const int handle = openSocket(address);
    if (handle < 0) {
        return failWithErrno();
    }
    // A restarted game can take its port back at once instead of waiting for old connections to expire.
    const int on = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(handle, address->ai_addr, address->ai_addrlen) != 0 || ::listen(handle, SOMAXCONN) != 0) {
        failWithErrno();
        ::close(handle);
        return -1;
    }
    return handle;
}

int socketSystem::connectTo(const addrinfo* address, long long deadline) {
    const int handle = openSocket(address);
    if (handle < 0) {
        return failWithErrno();
    }
    if (::connect(handle, address->ai_addr, address->ai_addrlen) != 0) {
        const int result = errno == EINPROGRESS ? finishConnect(handle, deadline) : failWithErrno();
        if (result != 0) {
            ::close(handle);
            return -1;
        }
    }
    tuneConnection(handle);
    return handle;
}

bool socketSystem::localAddress(int handle, sockaddr_storage& address) {
    socklen_t length = sizeof address;
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        failWithErrno();
        return false;
    }
    return true;
}

int startSocketLibrary() { return 0; }

bool isValidSocket(int handle) { return handle >= 0; }

int socketAccept(int listener) {
    const int handle = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (handle < 0) {
        return failWithErrno();
    }
    tuneConnection(handle);
    return handle;
}

int socketClose(int handle) { return ::close(handle) == 0 ? 0 : failWithErrno(); }

int socketReset(int handle) {
    const linger abort{1, 0};
    setsockopt(handle, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    return socketClose(handle);
}

int socketShutdownSending(int handle) { return shutdown(handle, SHUT_WR) == 0 ? 0 : failWithErrno(); }

int socketBytesWaiting(int handle) {
    int waiting = 0;
    return ioctl(handle, FIONREAD, &waiting) == 0 ? waiting : failWithErrno();
}

long long socketReceiveCalls() { return receiveCalls; }

int socketReceive(int handle, void* buffer, int bytes) {
    receiveCalls++;
    const ssize_t received = recv(handle, buffer, static_cast<size_t>(bytes), MSG_DONTWAIT);
    if (received < 0) {
        return isTransient(errno) ? 0 : failWithErrno();
    }
    if (received == 0 && bytes > 0) {
        return SOCKET_PEER_FINISHED;
    }
    return static_cast<int>(received);
}

int socketSend(int handle, const void* buffer, int bytes) {
    const ssize_t sent = send(handle, buffer, static_cast<size_t>(bytes), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
        return isTransient(errno) ? 0 : failWithErrno();
    }
    return static_cast<int>(sent);
}

bool socketFailed(int handle) {
    pollfd watched{handle, 0, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR)) != 0;
}

bool socketPeerHungUp(int handle) {
    pollfd watched{handle, POLLRDHUP, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool socketWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

std::string socketErrorText(int error) {
    if (error < 0) {
        return gai_strerror(error);
    }
    char buffer[256];
    const std::string text = strerror_r(error, buffer, sizeof buffer);
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace gv
