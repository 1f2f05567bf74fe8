#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/network/Connection.h"

namespace gv {

// How long connect() waits for a server to answer before giving up, signals or not.
constexpr int CONNECT_TIMEOUT_MILLISECONDS = 3000;
// The share of each frame that drainFrame() may spend announcing messages.
constexpr float NETWORK_FRAME_SHARE = 0.2f;
// Network data left unread at the end of a frame is reported at most this often (microseconds).
constexpr std::int64_t RESIDUAL_REPORT_INTERVAL = 1000000;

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
// The manager keeps the table of connections, listens and connects, and announces; each peer's
// framing, output queue, timeouts and closing are its Connection's.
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

    // The game loop's one call a frame of `frameMilliseconds`: accepts a waiting connection when
    // serving, then sweeps the connections with genDataEvents() until a sweep announces nothing or
    // NETWORK_FRAME_SHARE of the frame has passed. Data still unread then is warned of, at most
    // once every RESIDUAL_REPORT_INTERVAL, with the number of frames that left some.
    void drainFrame(int frameMilliseconds);

private:
    NetworkManager();

    bool isConnected(int index) const;
    int addConnection(int handle);
    // Collects the whole message at the front of a connection as Connection::collectMessage does,
    // closing the connection when that fails.
    int collectMessage(int index, const char* origin);
    // Closes the connection if it says it must go; returns whether it was closed.
    bool closeIfDue(int index, Closing how);
    int closeConnection(int index, Closing how);
    void stopListening();
    bool hasUnreadData() const;
    void reportResidualData();

    int listener_;
    std::vector<Connection> connections_;
    ConnectionLimits limits_;
    int maxSockets_ = 1;
    int nextConnectionId_ = 0;
    // Frames that left network data unread since the last warning, and when that was (-1: never).
    int residualFrames_ = 0;
    std::int64_t residualReported_ = -1;
};

} // namespace gv
