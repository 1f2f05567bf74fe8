#pragma once

#include <string>

namespace gv {

// The thin layer between the engine and the operating system's TCP sockets. Handles are plain
// ints; every operation that fails returns -1 and leaves its cause in lastSocketError().
// Connected and listening sockets are non-blocking.

constexpr int INVALID_SOCKET_HANDLE = -1;
// What socketReceive() returns once the peer has finished sending and everything it sent was read.
constexpr int SOCKET_PEER_FINISHED = -2;

// Starts the socket library. POSIX sockets need no start-up, so this always succeeds here;
// it exists so that platforms that do need one have a place for it.
int startSocketLibrary();

bool isValidSocket(int handle);

// Opens a non-blocking listening socket bound to `host` ("127.0.0.1", a name, or "0.0.0.0" for
// every interface) and `port` ("0" picks a free port). Returns the handle or -1.
int socketListen(const std::string& host, const std::string& port);
// Connects to `host` and `port`, trying each address the host name stands for, all within one
// deadline `timeoutMilliseconds` away on the monotonic clock (signals do not extend it).
// Returns a non-blocking handle or -1.
int socketConnect(const std::string& host, const std::string& port, int timeoutMilliseconds);
// Takes one pending connection off a listening socket without waiting. Returns the new
// non-blocking handle, or -1 (socketWouldBlock() tells whether there simply was none).
int socketAccept(int listener);
int socketClose(int handle);
// Closes with a reset: the peer learns at once that the connection failed, and nothing queued is sent.
int socketReset(int handle);
// Tells the peer that nothing more will be sent; it can still send to us.
int socketShutdownSending(int handle);

// Bytes that can be read at once, or -1.
int socketBytesWaiting(int handle);
// Reads up to `bytes` waiting bytes. Returns the count, 0 when nothing can be read now,
// SOCKET_PEER_FINISHED once the peer has finished sending, or -1.
int socketReceive(int handle, void* buffer, int bytes);
// How many times this process has asked a socket for bytes; shows what reading costs.
long long socketReceiveCalls();
// Reads and drops everything waiting. Returns the number of bytes dropped.
int socketDiscardInput(int handle);
// Sends up to `bytes` bytes without waiting. Returns the count accepted (0 when the send buffer
// is full), or -1. A vanished peer gives an error, never a signal.
int socketSend(int handle, const void* buffer, int bytes);
// Sends as much of `bytes` as the peer takes within `timeoutMilliseconds`. Returns the count sent:
// fewer than `bytes` when the time ran out or sending failed.
int socketSendWithin(int handle, const void* buffer, int bytes, int timeoutMilliseconds);
// Whether the peer has finished sending (closed or shut down its side) or the connection failed.
bool socketPeerHungUp(int handle);
// Whether the connection has failed both ways: reset by the peer, timed out, or closed for good.
bool socketFailed(int handle);

// The numeric address and the port a socket is bound to; "" and -1 on failure.
std::string socketLocalAddress(int handle);
int socketLocalPort(int handle);

// The cause of the last failed socket operation, and its text on one line.
int lastSocketError();
bool socketWouldBlock(int error);
std::string socketErrorText(int error);

} // namespace gv
