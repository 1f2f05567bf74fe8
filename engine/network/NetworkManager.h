#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Manager.h"

namespace gv {

// Every message starts with its total length (these four bytes included) as a 32-bit integer
// in the host's byte order.
constexpr int MESSAGE_PREFIX_BYTES = 4;
// How long connect() waits for a server to answer before giving up, signals or not.
constexpr int CONNECT_TIMEOUT_MILLISECONDS = 3000;
// A connection whose peer stops reading may hold this many maximum-size messages unsent.
constexpr std::size_t UNSENT_MESSAGES_LIMIT = 4;
// How long an orderly close waits for the peer to take the output still queued for it.
constexpr int CLOSE_FLUSH_MILLISECONDS = 200;
// Bytes taken off a socket with one read; messages are then split from what was read.
constexpr int RECEIVE_CHUNK_BYTES = 64 * 1024;

// Gives game objects TCP connections as a stream of "gv-network" events: a connection was
// accepted, a complete length-prefixed message is waiting, a connection is being closed.
// Objects register interest in NETWORK_EVENT; handlers of a data event read the message with
// receiveMessage(). Nothing here waits on the network, except connect() for at most its timeout
// and close() for at most CLOSE_FLUSH_MILLISECONDS while a peer takes the output left for it.
//
// Malformed input never stalls the game: a length prefix below four bytes or above the
// configured maximum (network_max_message), or a message not finished within
// network_message_timeout milliseconds, resets the connection. A peer that sends nothing for
// network_idle_timeout milliseconds (when above 0) is closed. A peer that has finished sending has
// left: once every complete message it sent has been handed out, its connection is closed as
// close() does. With network_keep_half_closed it is kept instead, and can still be sent to, until
// its side of the connection fails.
// Memory follows the bytes that arrive, never the length a prefix announces.
class NetworkManager : public Manager {
public:
    static NetworkManager& getInstance();

    // Starts the socket library. Returns 0, or 1 if it cannot start.
    int startUp() override;
    // Closes every connection as close() does, each announced with a close event, and stops listening.
    void shutDown() override;

    // NETWORK_EVENT and the three reserved network event types.
    bool isValid(std::string eventType) const override;

    // Server role: listens at the configured network_host and network_port (by default only this
    // machine, port 9876), or at `host` and `port` ("0" picks a free port). Returns 0 or -1.
    int listen();
    int listen(std::string host, std::string port);
    bool isServer() const;
    // The address and port actually listened on; "" and -1 when not a server.
    std::string getListeningAddress() const;
    int getListeningPort() const;

    // Client role: connects to the configured network_host and network_port, or to `host` and
    // `port`. Blocks the frame until connected, for at most CONNECT_TIMEOUT_MILLISECONDS in all.
    // Returns the new connection's index, or -1.
    int connect();
    int connect(std::string host, std::string port);

    // Takes at most one pending connection without waiting and announces it. Returns its index,
    // -1 when there was none or the limit was reached, -2 on error or when not a server.
    int accept();
    int getNumConnections() const;
    // Accepting stops at this many connections (1 by default). Returns 0, or -1 for a negative value.
    int setMaxSockets(int maxSockets);

    // Bytes received on a connection and not yet read by receiveMessage(), or -1.
    int isData(int index) const;
    // Announces a complete message waiting on a connection; it stays there until read, so an
    // unread message is announced again on the next call. Reads whatever the socket holds in one
    // go (a message larger than the socket's buffer would otherwise never complete) and first
    // sends whatever output was queued. Returns 1 if announced, 0 if not, -1 when the connection
    // failed or was reset for bad input. Closes the connection when its peer has gone (finished
    // sending, its complete messages handed out), left a message unfinished, or stayed silent too long.
    int genDataEvents(int index);
    // Closes a connection in order, announcing it while it is still at `index`: output still
    // queued gets CLOSE_FLUSH_MILLISECONDS to leave (what is left is logged as dropped), the
    // peer is told nothing more comes, and unread input is dropped. Returns 0 or -1.
    int close(int index);

    // Sends `payload` as one message; what the socket cannot take now is queued and sent by
    // later sends and by genDataEvents. Returns 0, or -1 (too long, queue full, send failed).
    int sendMessage(int index, std::string payload);
    // Reads one complete message and hands back its payload (without the prefix). Returns 1,
    // 0 when no complete message is waiting yet, or -1 on error.
    int receiveMessage(int index, std::string& payload);
    // Bytes queued on a connection that the socket has not taken yet.
    int getUnsentBytes(int index) const;

private:
    struct Connection {
        int handle;
        // Identifies the entry while handlers of its close event may move it in the list.
        int id;
        std::string unsent;
        // Bytes of each message in `unsent` still to go, the first perhaps partly sent already.
        std::deque<std::size_t> unsentMessages;
        // Bytes read and not yet handed out, from `start` on: whole messages, then part of one.
        std::string received;
        std::size_t start = 0;
        // The peer has finished sending; it may still read.
        bool peerFinished = false;
        // Sending failed: the peer no longer reads, and the connection is closed at the next check.
        bool sendFailed = false;
        // Microseconds when the last bytes arrived, and when the unfinished message began (-1: none).
        std::int64_t lastInput = 0;
        std::int64_t messageBegun = -1;
    };
    enum class Closing { ORDERLY, RESET };

    NetworkManager();

    bool isConnected(int index) const;
    int addConnection(int handle);
    // Reads what the socket holds until a whole message is at the front. Returns its length, 0
    // while there is none, -1 when the connection failed or was reset (it is then closed).
    int collectMessage(int index, const char* origin);
    // Appends the bytes the socket holds. Returns 0, or -1 when the connection was closed.
    int readAvailable(int index, const char* origin);
    // Length of the whole message at the front, 0 when there is none; -1 (the connection is then
    // reset) when the front's length prefix is out of range.
    int frontMessage(int index, const char* origin);
    bool isAcceptableLength(int length) const;
    // Closes a connection whose peer has gone, left a message unfinished or stayed silent too long.
    // Returns whether it was closed.
    bool closeIfGone(int index);
    int closeConnection(int index, Closing how);
    // Gives queued output CLOSE_FLUSH_MILLISECONDS to leave; logs what could not.
    void finishOutput(int index);
    // Hands queued output to the socket. A send error drops the queue, logged: the peer is gone.
    int flushOutput(int index, const char* origin);
    // Forgets `sent` bytes from the front of the output queue.
    static void markSent(Connection& connection, std::size_t sent);
    void logDroppedOutput(int index, const char* origin) const;
    void stopListening();

    int listener_;
    std::vector<Connection> connections_;
    int maxSockets_ = 1;
    int maxMessage_ = 0;
    int nextConnectionId_ = 0;
    int idleTimeout_ = 0;
    int messageTimeout_ = 0;
    bool keepHalfClosed_ = false;
    char readBuffer_[RECEIVE_CHUNK_BYTES];
};

} // namespace gv
