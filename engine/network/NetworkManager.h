#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Manager.h"

namespace gv {

// Every message starts with its total length (these four bytes included) as a 32-bit integer
// in the host's byte order.
constexpr int MESSAGE_PREFIX_BYTES = 4;
// How long connect() waits for a server to answer before giving up.
constexpr int CONNECT_TIMEOUT_MILLISECONDS = 3000;
// A connection whose peer stops reading may hold this many maximum-size messages unsent.
constexpr std::size_t UNSENT_MESSAGES_LIMIT = 4;

// Gives game objects TCP connections as a stream of "gv-network" events: a connection was
// accepted, a complete length-prefixed message is waiting, a connection is being closed.
// Objects register interest in NETWORK_EVENT; handlers of a data event read the message with
// receiveMessage(). Nothing here waits on the network, except connect() for at most its timeout.
//
// Malformed input never stalls the game: a length prefix below four bytes or above the
// configured maximum (network_max_message) closes the connection, as does a peer that leaves.
class NetworkManager : public Manager {
public:
    static NetworkManager& getInstance();

    // Starts the socket library. Returns 0, or 1 if it cannot start.
    int startUp() override;
    // Closes every connection, each announced with a close event, and stops listening.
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
    // `port`. Returns the new connection's index, or -1.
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
    // unread message is announced again on the next call. Takes the message's bytes off the
    // socket as they arrive (a message larger than the socket's buffer would otherwise never
    // complete) and first sends whatever output was queued. Returns 1 if announced, 0 if not,
    // -1 on error. Closes the connection if its peer has left without a complete message
    // waiting, or if the message's length prefix is out of range.
    int genDataEvents(int index);
    // Closes a connection, announcing it while it is still at `index`. Returns 0 or -1.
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
        // The message being collected from the socket, prefix first; never more than one message.
        std::string received;
    };

    NetworkManager();

    bool isConnected(int index) const;
    int addConnection(int handle);
    // Moves the next message's bytes from the socket into the connection, never past the end of
    // that message. Returns its length once it is complete, 0 while it is not, -1 on a read error
    // or a bad length prefix (which closes the connection).
    int collectMessage(int index, const char* origin);
    bool isAcceptableLength(int length) const;
    // Closes a connection whose peer has gone, reporting any unfinished message it left behind.
    void closeLeftConnection(int index);
    // Hands queued output to the socket. On a send error the queue is dropped: the peer is gone.
    int flushOutput(Connection& connection, const char* origin);
    void stopListening();

    int listener_;
    std::vector<Connection> connections_;
    int maxSockets_ = 1;
    int maxMessage_ = 0;
    int nextConnectionId_ = 0;
};

} // namespace gv
