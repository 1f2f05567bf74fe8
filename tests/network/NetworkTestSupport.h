#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/network/EventNetwork.h"
#include "engine/network/NetworkManager.h"
#include "engine/platform/TimeSource.h"
#include "engine/platform/socket.h"
#include "engine/world/Object.h"
#include "tests/support/LogCapture.h"

namespace nettest {

// Loopback traffic arrives almost at once, but not within the same instruction: poll for it.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 3000) {
    gv::TimeSource& time = gv::TimeSource::current();
    const std::int64_t deadline = time.nowMicroseconds() + timeoutMilliseconds * 1000LL;
    while (!condition()) {
        if (time.nowMicroseconds() > deadline) {
            return false;
        }
        time.sleepMilliseconds(1);
    }
    return true;
}

// The four bytes that announce a message of `length` bytes (prefix included).
inline std::string prefix(std::int32_t length) {
    std::string bytes(gv::MESSAGE_PREFIX_BYTES, '\0');
    std::memcpy(&bytes[0], &length, gv::MESSAGE_PREFIX_BYTES);
    return bytes;
}

inline std::string framed(const std::string& payload) {
    return prefix(static_cast<std::int32_t>(payload.size()) + gv::MESSAGE_PREFIX_BYTES) + payload;
}

// The far end of a connection, driven byte by byte by the test.
class Peer {
public:
    explicit Peer(int port) : handle_(gv::socketConnect("127.0.0.1", std::to_string(port), 3000)) {}
    ~Peer() { close(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool isConnected() const { return gv::isValidSocket(handle_); }

    void send(const std::string& bytes) {
        std::size_t done = 0;
        const bool sent = waitUntil([&] {
            const int result =
                gv::socketSend(handle_, bytes.data() + done, static_cast<int>(bytes.size() - done));
            done += result > 0 ? static_cast<std::size_t>(result) : 0;
            return result < 0 || done == bytes.size();
        });
        ASSERT_TRUE(sent && done == bytes.size()) << "peer could not send " << bytes.size() << " bytes";
    }

    // Reads exactly `bytes` bytes, waiting for them; shorter if the connection ends first.
    std::string receive(std::size_t bytes) {
        std::string received;
        waitUntil([&] {
            char buffer[4096];
            const std::size_t wanted = std::min(sizeof buffer, bytes - received.size());
            const int result = gv::socketReceive(handle_, buffer, static_cast<int>(wanted));
            received.append(buffer, result > 0 ? static_cast<std::size_t>(result) : 0);
            wasReset_ = result == -1;
            return received.size() == bytes || result < 0;
        });
        return received;
    }

    // Reads until the connection ends, without pausing, as a peer that keeps up does.
    std::string receiveAll() {
        std::string received;
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const int result = gv::socketReceive(handle_, buffer.data(), static_cast<int>(buffer.size()));
            if (result < 0) {
                wasReset_ = result == -1;
                return received;
            }
            received.append(buffer.data(), static_cast<std::size_t>(result));
        }
    }

    // Whether the last receive() ended because the connection was reset rather than closed in order.
    bool wasReset() const { return wasReset_; }

    // Tells the other end that nothing more comes; this end can still read.
    void finishSending() { gv::socketShutdownSending(handle_); }

    bool hasHungUp() const { return gv::socketPeerHungUp(handle_); }

    // Ends the connection with a reset, as a crashed or killed program's system does.
    void reset() {
        if (isConnected()) {
            gv::socketReset(handle_);
            handle_ = gv::INVALID_SOCKET_HANDLE;
        }
    }

    void close() {
        if (isConnected()) {
            gv::socketClose(handle_);
            handle_ = gv::INVALID_SOCKET_HANDLE;
        }
    }

private:
    int handle_;
    bool wasReset_ = false;
};

struct NetworkRecord {
    int label;
    int index;
    int bytes;
    int connectionsDuringEvent;
};

inline bool operator==(const NetworkRecord& a, const NetworkRecord& b) {
    return a.label == b.label && a.index == b.index && a.bytes == b.bytes;
}

inline std::ostream& operator<<(std::ostream& out, const NetworkRecord& r) {
    return out << "{label " << r.label << ", index " << r.index << ", bytes " << r.bytes << "}";
}

// A game object that registers for network events as games do and records every one it is
// handed; it may react to them. Records go to `sink` when given (for recorders the world owns
// and deletes), else to its own list.
class Recorder : public gv::Object {
public:
    explicit Recorder(std::vector<NetworkRecord>* sink = nullptr) : sink_(sink ? sink : &events) {
        EXPECT_EQ(registerInterest(gv::NETWORK_EVENT), 0);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() != gv::NETWORK_EVENT) {
            return 0;
        }
        const auto& network = *static_cast<const gv::EventNetwork*>(event);
        sink_->push_back({network.getLabel(), network.getSocketIndex(), network.getBytes(),
                          gv::NetworkManager::getInstance().getNumConnections()});
        if (onNetwork) {
            onNetwork(network);
        }
        return 1;
    }

    std::vector<NetworkRecord> events;
    std::function<void(const gv::EventNetwork&)> onNetwork;

private:
    std::vector<NetworkRecord>* sink_;
};

// Captures the log (at a level that shows every network line) and starts the network manager;
// puts both back afterwards.
class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override { startWith(""); }

    // Restarts the network manager with extra configuration settings, e.g. "network_max_message:100,".
    void startWith(const std::string& settings) {
        stopNetwork();
        gv::Config::getInstance().resetToDefaults();
        // An empty string would make the configuration read a file instead.
        if (!settings.empty()) {
            gv::Config::getInstance().loadConfig(settings);
        }
        ASSERT_EQ(network().startUp(), 0);
    }

    void TearDown() override {
        stopNetwork();
        gv::Config::getInstance().resetToDefaults();
    }

    static gv::NetworkManager& network() { return gv::NetworkManager::getInstance(); }

    // Listens on a free loopback port and returns it.
    int listenOnFreePort() {
        EXPECT_EQ(network().listen("127.0.0.1", "0"), 0);
        return network().getListeningPort();
    }

    // Connects a new peer and accepts it; returns the peer.
    std::unique_ptr<Peer> acceptPeer(int port) {
        auto peer = std::make_unique<Peer>(port);
        EXPECT_TRUE(peer->isConnected());
        const int before = network().getNumConnections();
        EXPECT_TRUE(waitUntil([&] { return network().accept() >= 0; }));
        EXPECT_EQ(network().getNumConnections(), before + 1);
        return peer;
    }

    bool waitForBytes(int index, int bytes) {
        return waitUntil([&] { return network().isData(index) >= bytes; });
    }

    // Drives the connection until it is closed, sending to it as a game would: a leaving peer is
    // closed once its end of stream arrives, or, when half-closed peers are kept, once sending fails.
    static bool closedOnceSentTo() {
        return waitUntil([] {
            network().genDataEvents(0);
            if (network().getNumConnections() > 0) {
                network().sendMessage(0, "still there?");
            }
            return network().getNumConnections() == 0;
        });
    }

    bool logMentions(const std::string& fragment) const {
        return log.text().find(fragment) != std::string::npos;
    }

    gvtest::LogCapture log{15};

private:
    static void stopNetwork() {
        if (network().isStarted()) {
            network().shutDown();
        }
        network().setMaxSockets(1);
    }
};

} // namespace nettest
