#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace gv {

// Every message starts with its total length (these four bytes included) as a 32-bit integer
// in the host's byte order.
constexpr int MESSAGE_PREFIX_BYTES = 4;
// A connection whose peer stops reading may hold this many maximum-size messages unsent.
constexpr std::size_t UNSENT_MESSAGES_LIMIT = 4;
// How long an orderly close waits for the peer to take the output still queued for it.
constexpr int CLOSE_FLUSH_MILLISECONDS = 200;
// Bytes taken off a socket with one read; messages are then split from what was read.
constexpr int RECEIVE_CHUNK_BYTES = 64 * 1024;

// The limits every connection keeps to, read from the configuration when the network starts.
struct ConnectionLimits {
    int maxMessage = 0;
    int idleTimeout = 0;
    int messageTimeout = 0;
    bool keepHalfClosed = false;
};

// How a connection ends: ORDERLY lets queued output go and tells the peer nothing more comes;
// RESET drops everything at once, for a peer that broke the framing or stalled mid-message.
enum class Closing { NONE, ORDERLY, RESET };

// One peer of the network manager: splits length-prefixed messages from the bytes it receives,
// queues output the socket cannot take yet, watches the idle and unfinished-message timeouts,
// and closes in order. It neither announces nor removes itself: when it finds that it must end,
// it says how through getDueClosing() and the manager closes it, announcing that first. Log lines
// name the connection by `index`, its place in the manager's table, and by the manager's
// operation `origin` that was running.
class Connection {
public:
    Connection(int handle, int id, const ConnectionLimits& limits);

    // Identifies the entry while handlers of its close event may move it in the table.
    int getId() const;
    // False once closed: the socket is gone, only the entry is left.
    bool isOpen() const;
    // How the connection must be closed after an operation returned -1; NONE while it is sound.
    Closing getDueClosing() const;

    // Bytes received and not yet taken: what the socket holds plus what was already read. -1 on error.
    int countUnread() const;
    // Reads what the socket holds until a whole message is at the front. Returns its length, 0
    // while there is none, -1 when the connection failed or broke the framing.
    int collectMessage(int index, const char* origin);
    // Hands out the payload of the whole message of `length` bytes at the front. Returns 1, or -1.
    int takeMessage(int index, int length, std::string& payload);
    // Whether the connection must end now that no whole message is waiting: its peer has gone,
    // left a message unfinished or stayed silent too long. Logs why.
    Closing checkDeparture(int index);

    // Queues `payload` as one message and sends what the socket takes. Returns 0, or -1.
    int sendMessage(int index, const std::string& payload);
    // Hands queued output to the socket. A send error drops the queue, logged: the peer is gone.
    int flushOutput(int index, const char* origin);
    int getUnsentBytes() const;

    // Ends the socket `how` (ORDERLY or RESET): orderly, queued output gets
    // CLOSE_FLUSH_MILLISECONDS to leave (what is left is logged as dropped), the peer is told
    // nothing more comes, and unread input is dropped. A failing close is logged.
    void close(int index, Closing how);

private:
    // Appends the bytes the socket holds. Returns 0, or -1 when the connection failed.
    int readAvailable(int index, const char* origin);
    // Length of the whole message at the front, 0 when there is none; -1 when the front's
    // length prefix is out of range.
    int frontMessage(int index, const char* origin);
    bool isAcceptableLength(int length) const;
    std::size_t countBuffered() const;
    // Gives queued output CLOSE_FLUSH_MILLISECONDS to leave; logs what could not.
    void finishOutput(int index);
    // Forgets `sent` bytes from the front of the output queue.
    void markSent(std::size_t sent);
    void logDroppedOutput(int index, const char* origin) const;
    int fail(Closing how);

    int handle_;
    int id_;
    ConnectionLimits limits_;
    Closing dueClosing_ = Closing::NONE;
    std::string unsent_;
    // Bytes of each message in `unsent_` still to go, the first perhaps partly sent already.
    std::deque<std::size_t> unsentMessages_;
    // Bytes read and not yet handed out, from `start_` on: whole messages, then part of one.
    std::string received_;
    std::size_t start_ = 0;
    // The peer has finished sending; it may still read.
    bool peerFinished_ = false;
    // Sending failed: the peer no longer reads, and the connection is closed at the next check.
    bool sendFailed_ = false;
    // Microseconds when the last bytes arrived, and when the unfinished message began (-1: none).
    std::int64_t lastInput_ = 0;
    std::int64_t messageBegun_ = -1;
};

} // namespace gv
