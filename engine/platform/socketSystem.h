#pragma once

// What each system's socket file (socket.cpp, windows/socket.cpp) gives the parts of the socket
// layer that are the same on every system (socketShared.cpp): its handles, addresses, clock and
// waiting. Private to engine/platform.
#include <string>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace gv {
namespace socketSystem {

// Records `error` as the cause of the last failure; returns -1.
int failWith(int error);
// The error to record for a failed address lookup that returned `result`.
int lookUpError(int result);
// A non-blocking listening socket on `address`, or -1 with the cause recorded.
int listenOn(const addrinfo* address);
// A non-blocking connection to `address` made by `deadline`, or -1 with the cause recorded.
int connectTo(const addrinfo* address, long long deadline);
long long monotonicMilliseconds();
// Waits until `handle` can take bytes or `deadline` passes: 1 when it can, 0 at the deadline, -1
// on error.
int waitUntilWritable(int handle, long long deadline);
// The address `handle` is bound to; false with the cause recorded.
bool localAddress(int handle, sockaddr_storage& address);

} // namespace socketSystem
} // namespace gv
