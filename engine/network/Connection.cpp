/*
 * Runs one socket of the network manager. Each message is framed by a length prefix that counts
 * the prefix itself. Incoming bytes are buffered until a whole message is there, and outgoing
 * bytes that could not be sent at once are queued. readAvailable appends what the socket holds to
 * received_. frontMessage checks the prefix at start_, collectMessage repeats the two until a
 * message is whole or nothing more comes, and takeMessage copies the payload out and advances
 * start_. Failures record in dueClosing_ how the connection should end. checkDeparture applies the
 * peer-finished state and the timeouts, and close then ends the socket either orderly, with a last
 * flush, or by reset.
 */
#include "engine/network/Connection.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "engine/core/LogManager.h"
#include "engine/network/socketErrorLog.h"
#include "engine/platform/TimeSource.h"
#include "engine/platform/socket.h"

namespace gv {

namespace {

// Shared by every connection: reads happen one at a time, on the game loop's thread, and what
// was read is copied out at once.
char readBuffer[RECEIVE_CHUNK_BYTES];

// Reads the prefix by copying, in host byte order, which avoids an unaligned integer read.
// sendMessage writes the prefix the same way.
int prefixValue(const char* bytes) {
    std::int32_t length = 0;
    std::memcpy(&length, bytes, MESSAGE_PREFIX_BYTES);
    return length;
}

// Microseconds, the unit of lastInput_ and messageBegun_.
std::int64_t now() { return TimeSource::current().nowMicroseconds(); }

// A limit of zero or less never expires. For example, since = 1,000,000 µs with a 500 ms limit
// counts as passed once now exceeds 1,500,000 µs.
bool hasPassed(std::int64_t since, int milliseconds) {
    return milliseconds > 0 && now() - since > milliseconds * 1000LL;
}

} // namespace

Connection::Connection(int handle, int id, const ConnectionLimits& limits)
    : handle_(handle), id_(id), limits_(limits), lastInput_(now()) {}

int Connection::getId() const { return id_; }

bool Connection::isOpen() const { return isValidSocket(handle_); }

Closing Connection::getDueClosing() const { return dueClosing_; }

// Returns -1, so that an error path can record how to close and return in one statement.
int Connection::fail(Closing how) {
    dueClosing_ = how;
    return -1;
}

// Counts bytes received and not yet taken. Messages already handed out stay in front of start_
// until the next read erases them.
std::size_t Connection::countBuffered() const { return received_.size() - start_; }

int Connection::countUnread() const {
    const int waiting = socketBytesWaiting(handle_);
    if (waiting < 0) {
        LogManager::getInstance().writeLog(
            "NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
        writeSocketError();
        return -1;
    }
    // Adds the bytes already buffered, so a message split across reads still counts as unread.
    return waiting + static_cast<int>(countBuffered());
}

int Connection::collectMessage(int index, const char* origin) {
    // Loops because one read may bring only part of a message. It stops on a whole message, on -1
    // from a bad prefix or a failed read, once the peer has finished, or when a read adds no
    // bytes.
    for (;;) {
        const int length = frontMessage(index, origin);
        if (length != 0 || peerFinished_) {
            return length;
        }
        const std::size_t before = countBuffered();
        if (readAvailable(index, origin) != 0) {
            return -1;
        }
        if (countBuffered() == before) {
            return 0;
        }
    }
}

int Connection::readAvailable(int index, const char* origin) {
    LogManager& log = LogManager::getInstance();
    // Takes at most one chunk per call into the shared buffer.
    const int received = socketReceive(handle_, readBuffer, RECEIVE_CHUNK_BYTES);
    if (received == SOCKET_PEER_FINISHED) {
        log.writeLog(1, "NetworkManager::%s(): Connection %d has finished sending.", origin, index);
        peerFinished_ = true;
        return 0;
    }
    if (received < 0) {
        log.writeLog("NetworkManager::%s(): Error! recv() returned:", origin);
        writeSocketError();
        const std::size_t unfinished = countBuffered();
        if (unfinished > 0) {
            log.writeLog("NetworkManager::%s(): Warning! Connection %d failed in the middle of a message, "
                         "%zu bytes dropped.",
                         origin, index, unfinished);
        }
        // A receive error drops any partial message and asks for an orderly close.
        return fail(Closing::ORDERLY);
    }
    if (received == 0) {
        return 0;
    }
    try {
        // Handed-out messages are dropped only now, so that splitting them off costs no copying.
        received_.erase(0, start_);
        start_ = 0;
        received_.append(readBuffer, static_cast<std::size_t>(received));
    } catch (const std::bad_alloc&) {
        log.writeLog("NetworkManager::%s(): Error! Out of memory holding %zu bytes for connection %d, "
                     "closing it.",
                     origin, received_.size() + static_cast<std::size_t>(received), index);
        return fail(Closing::ORDERLY);
    }
    // Any received bytes reset the idle clock. The message clock starts only if no partial message
    // is already being timed.
    lastInput_ = now();
    if (messageBegun_ < 0) {
        messageBegun_ = lastInput_;
    }
    return 0;
}

int Connection::frontMessage(int index, const char* origin) {
    const std::size_t buffered = countBuffered();
    if (buffered < MESSAGE_PREFIX_BYTES) {
        return 0;
    }
    const int length = prefixValue(received_.data() + start_);
    if (!isAcceptableLength(length)) {
        LogManager::getInstance().writeLog("NetworkManager::%s(): Error! Message length %d on connection "
                                           "%d is outside %d to %d, closing it.",
                                           origin, length, index, MESSAGE_PREFIX_BYTES, limits_.maxMessage);
        // With a bad length the stream can no longer be split into messages, so the connection is
        // reset rather than drained.
        return fail(Closing::RESET);
    }
    // The prefix counts itself, so a prefix of MESSAGE_PREFIX_BYTES + 10 needs that many buffered
    // bytes before the message is whole.
    return buffered >= static_cast<std::size_t>(length) ? length : 0;
}

bool Connection::isAcceptableLength(int length) const {
    return length >= MESSAGE_PREFIX_BYTES && length <= limits_.maxMessage;
}

// Expects a length just returned by frontMessage, so the whole message is already buffered. The
// payload excludes the prefix.
int Connection::takeMessage(int index, int length, std::string& payload) {
    try {
        payload.assign(received_, start_ + MESSAGE_PREFIX_BYTES,
                       static_cast<std::size_t>(length - MESSAGE_PREFIX_BYTES));
    } catch (const std::bad_alloc&) {
        LogManager::getInstance().writeLog("NetworkManager::receiveMessage(): Error! Out of memory for a "
                                           "message of %d bytes on connection %d, closing it.",
                                           length, index);
        return fail(Closing::ORDERLY);
    }
    // Advances past the message without erasing it. The bytes are dropped at the next read.
    start_ += static_cast<std::size_t>(length);
    // The next message's clock starts when this one is taken: its bytes may have come with it.
    messageBegun_ = start_ < received_.size() ? now() : -1;
    return 1;
}

Closing Connection::checkDeparture(int index) {
    LogManager& log = LogManager::getInstance();
    const int unfinished = static_cast<int>(countBuffered());
    // A peer that has finished sending in the middle of a message can never complete it.
    if (peerFinished_ && unfinished > 0) {
        log.writeLog(
            "NetworkManager::genDataEvents(): Warning! Connection %d closed by peer in the middle of a "
            "message, %d bytes dropped.",
            index, unfinished);
        return Closing::ORDERLY;
    }
    // Every complete message has been handed out by now. A kept peer is gone only once it stops reading too.
    const bool peerGone = peerFinished_ && (!limits_.keepHalfClosed || socketFailed(handle_));
    if (sendFailed_ || peerGone) {
        log.writeLog(1, "NetworkManager::genDataEvents(): Connection %d closed by peer.", index);
        return Closing::ORDERLY;
    }
    // Only a partial message is timed. messageBegun_ is set when bytes arrive with nothing
    // pending, and takeMessage restarts or clears it.
    if (unfinished > 0 && hasPassed(messageBegun_, limits_.messageTimeout)) {
        log.writeLog("NetworkManager::genDataEvents(): Error! Connection %d did not finish a message within "
                     "%d ms, %d bytes dropped, closing it.",
                     index, limits_.messageTimeout, unfinished);
        return Closing::RESET;
    }
    // Checked last, after the closes caused by the peer or by an unfinished message.
    if (hasPassed(lastInput_, limits_.idleTimeout)) {
        log.writeLog("NetworkManager::genDataEvents(): Warning! Connection %d sent nothing for %d ms, "
                     "closing it.",
                     index, limits_.idleTimeout);
        return Closing::ORDERLY;
    }
    return Closing::NONE;
}

int Connection::sendMessage(int index, const std::string& payload) {
    LogManager& log = LogManager::getInstance();
    // Leaves room for the prefix within maxMessage.
    if (payload.size() > static_cast<std::size_t>(limits_.maxMessage - MESSAGE_PREFIX_BYTES)) {
        log.writeLog(
            "NetworkManager::sendMessage(): Error! Message of %zu bytes is longer than the maximum %d.",
            payload.size() + MESSAGE_PREFIX_BYTES, limits_.maxMessage);
        return -1;
    }
    if (sendFailed_) {
        log.writeLog("NetworkManager::sendMessage(): Error! Connection %d no longer takes output.", index);
        return -1;
    }
    const std::int32_t length = static_cast<std::int32_t>(payload.size()) + MESSAGE_PREFIX_BYTES;
    // Queued output is capped at UNSENT_MESSAGES_LIMIT full-size messages. For example, with a
    // limit of 4 and maxMessage 1000, a message of 300 bytes in all is refused while 3800 bytes
    // wait, since 4100 > 4000.
    const std::size_t unsentLimit = UNSENT_MESSAGES_LIMIT * static_cast<std::size_t>(limits_.maxMessage);
    if (unsent_.size() + static_cast<std::size_t>(length) > unsentLimit) {
        log.writeLog("NetworkManager::sendMessage(): Error! Connection %d has %zu bytes still unsent, "
                     "message refused.",
                     index, unsent_.size());
        return -1;
    }
    char prefix[MESSAGE_PREFIX_BYTES];
    std::memcpy(prefix, &length, MESSAGE_PREFIX_BYTES);
    // The message is queued whole before any send, so a partial send leaves its rest at the front
    // of unsent_ for the next flush.
    unsent_.append(prefix, MESSAGE_PREFIX_BYTES).append(payload);
    // Each message's remaining byte count is kept, so that dropped output can be logged as a
    // number of messages.
    unsentMessages_.push_back(static_cast<std::size_t>(length));
    return flushOutput(index, "sendMessage");
}

int Connection::flushOutput(int index, const char* origin) {
    if (unsent_.empty()) {
        return 0;
    }
    // socketSend takes an int, so a queue longer than INT_MAX bytes goes out over several flushes.
    const int chunk = static_cast<int>(std::min<std::size_t>(unsent_.size(), INT_MAX));
    const int sent = socketSend(handle_, unsent_.data(), chunk);
    if (sent < 0) {
        LogManager::getInstance().writeLog("NetworkManager::%s(): Error! send() returned:", origin);
        writeSocketError();
        logDroppedOutput(index, origin);
        // After a send error, the queue is emptied and later sends are refused. sendFailed_ makes
        // checkDeparture close the connection.
        unsent_.clear();
        unsentMessages_.clear();
        sendFailed_ = true;
        return -1;
    }
    markSent(static_cast<std::size_t>(sent));
    return 0;
}

int Connection::getUnsentBytes() const { return static_cast<int>(unsent_.size()); }

void Connection::markSent(std::size_t sent) {
    unsent_.erase(0, sent);
    // Walks the per-message counts. For example, 150 bytes sent with messages of 100 and 80
    // waiting pops the first and leaves 30 of the second.
    while (sent > 0) {
        std::size_t& front = unsentMessages_.front();
        const std::size_t done = std::min(sent, front);
        front -= done;
        sent -= done;
        if (front == 0) {
            unsentMessages_.pop_front();
        }
    }
}

void Connection::logDroppedOutput(int index, const char* origin) const {
    LogManager::getInstance().writeLog(
        "NetworkManager::%s(): Warning! Connection %d dropped %zu unsent bytes of %zu messages.", origin,
        index, unsent_.size(), unsentMessages_.size());
}

void Connection::close(int index, Closing how) {
    LogManager& log = LogManager::getInstance();
    int result = 0;
    // An orderly close first sends what is queued, then shuts down sending so that the peer sees
    // the end of the stream, and reads off the remaining input before closing. A reset closes at
    // once.
    if (how == Closing::ORDERLY) {
        finishOutput(index);
        socketShutdownSending(handle_);
        const int unread = socketDiscardInput(handle_) + static_cast<int>(countBuffered());
        if (unread > 0) {
            log.writeLog(1, "NetworkManager::close(): Connection %d closed with %d bytes unread.", index,
                         unread);
        }
        result = socketClose(handle_);
    } else {
        result = socketReset(handle_);
    }
    if (result != 0) {
        log.writeLog("NetworkManager::close(): Error! close() returned:");
        writeSocketError();
    }
    // Marks the connection closed for isOpen even if closing reported an error.
    handle_ = INVALID_SOCKET_HANDLE;
}

void Connection::finishOutput(int index) {
    if (unsent_.empty()) {
        return;
    }
    const int bytes = static_cast<int>(std::min<std::size_t>(unsent_.size(), INT_MAX));
    // Waits at most CLOSE_FLUSH_MILLISECONDS. Whatever is still unsent after that is logged as
    // dropped.
    const int sent = socketSendWithin(handle_, unsent_.data(), bytes, CLOSE_FLUSH_MILLISECONDS);
    markSent(static_cast<std::size_t>(sent));
    if (!unsent_.empty()) {
        logDroppedOutput(index, "close");
    }
}

} // namespace gv
