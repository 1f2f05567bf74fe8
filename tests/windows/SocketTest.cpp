/*
 * Checks the socket wrapper over loopback on Windows: listening, connecting, accepting, sending
 * and receiving, an orderly close, a reset, discarding input, and errors. The SocketPair fixture
 * listens on a port the system picks, connects a client to it and accepts the server's end. Accept
 * and receive give -1 or 0 rather than waiting, so waitFor() retries them until a result arrives.
 * Handles are ints that are -1 when not open, and failures are read through lastSocketError().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <winsock2.h>

#include "engine/platform/socket.h"
#include "tests/windows/underWine.h"

namespace {

// A connected pair over loopback: a listener, the client's end and the accepted end.
class SocketPair : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gv::startSocketLibrary(), 0);
        // Port "0" lets the system choose a free port, which is read back next so the client knows
        // where to connect.
        listener_ = gv::socketListen("127.0.0.1", "0");
        ASSERT_TRUE(gv::isValidSocket(listener_)) << gv::socketErrorText(gv::lastSocketError());
        port_ = gv::socketLocalPort(listener_);
        client_ = gv::socketConnect("127.0.0.1", std::to_string(port_), 2000);
        ASSERT_TRUE(gv::isValidSocket(client_)) << gv::socketErrorText(gv::lastSocketError());
        // Accept gives -1 while nothing is waiting, so it is retried until the client's connection
        // arrives.
        server_ = waitFor([&] { return gv::socketAccept(listener_); });
        ASSERT_TRUE(gv::isValidSocket(server_));
    }
    void TearDown() override {
        for (int handle : {client_, server_, listener_}) {
            if (gv::isValidSocket(handle)) {
                gv::socketClose(handle);
            }
        }
    }

    // Calls `attempt` until it gives something other than -1 or 0, for at most two seconds.
    template <typename Attempt> static int waitFor(Attempt attempt) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int result = attempt();
        // Both -1 and 0 mean nothing yet. After two seconds the last result is returned as it is,
        // which may still be one of them.
        while ((result == -1 || result == 0) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            result = attempt();
        }
        return result;
    }
    std::string receiveAll(int handle, int bytes) {
        std::string received;
        char buffer[256];
        while (static_cast<int>(received.size()) < bytes) {
            const int got = waitFor([&] { return gv::socketReceive(handle, buffer, sizeof buffer); });
            // Any result of 0 or below ends the loop, and the bytes gathered so far are returned,
            // possibly short, for the caller to compare.
            if (got <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
        return received;
    }

    // -1 marks a handle that is not open, so TearDown() skips it.
    int listener_ = -1;
    int client_ = -1;
    int server_ = -1;
    int port_ = -1;
};

TEST_F(SocketPair, BytesTravelBothWaysAndAreCountedWhileWaiting) {
    EXPECT_EQ(gv::socketLocalAddress(listener_), "127.0.0.1");
    EXPECT_GT(port_, 0);
    char buffer[16];
    // With nothing sent, receive gives 0 instead of blocking.
    EXPECT_EQ(gv::socketReceive(server_, buffer, sizeof buffer), 0) << "nothing sent yet";
    EXPECT_EQ(gv::socketSend(client_, "hello", 5), 5);
    // The waiting count can lag behind the send, so it is polled until it reaches 5.
    EXPECT_EQ(waitFor([&] { return gv::socketBytesWaiting(server_); }), 5);
    EXPECT_EQ(receiveAll(server_, 5), "hello");
    EXPECT_EQ(gv::socketSendWithin(server_, "back", 4, 1000), 4);
    EXPECT_EQ(receiveAll(client_, 4), "back");
    EXPECT_FALSE(gv::socketPeerHungUp(client_));
    EXPECT_FALSE(gv::socketFailed(client_));
}

// Nothing is lost at an orderly close: everything sent before the end arrives, then the end.
TEST_F(SocketPair, AnOrderlyCloseDeliversEverythingThenTheEnd) {
    const std::string message(100000, 'x');
    // The whole 100000-byte count must be reported within 5000 ms.
    EXPECT_EQ(gv::socketSendWithin(client_, message.data(), static_cast<int>(message.size()), 5000),
              static_cast<int>(message.size()));
    EXPECT_EQ(gv::socketShutdownSending(client_), 0);
    EXPECT_EQ(receiveAll(server_, static_cast<int>(message.size())), message);
    char buffer[16];
    // The end is a result other than -1 and 0, so waitFor() stops on it.
    EXPECT_EQ(waitFor([&] { return gv::socketReceive(server_, buffer, sizeof buffer); }),
              gv::SOCKET_PEER_FINISHED);
    EXPECT_TRUE(gv::socketPeerHungUp(server_));
    EXPECT_FALSE(gv::socketFailed(server_)) << "half closed: the server can still answer";
    // Only the client's sending was shut down, so the server can still send to it.
    EXPECT_EQ(gv::socketSend(server_, "late", 4), 4);
    EXPECT_EQ(receiveAll(client_, 4), "late");
}

TEST_F(SocketPair, AResetIsSeenAsAFailureByThePeer) {
    EXPECT_EQ(gv::socketReset(client_), 0);
    // The reset client is marked as not open, so TearDown() does not close it again.
    client_ = -1;
    char buffer[16];
    const int received = waitFor([&] { return gv::socketReceive(server_, buffer, sizeof buffer); });
    if (received == gv::SOCKET_PEER_FINISHED && gvtest::underWine()) {
        GTEST_SKIP() << "Wine reports a peer's reset as an orderly end: recv() gives 0 where Windows "
                        "fails with WSAECONNRESET";
    }
    // The reset makes receive fail with WSAECONNRESET, and the socket then counts as both failed
    // and hung up.
    EXPECT_EQ(received, -1);
    EXPECT_EQ(gv::lastSocketError(), WSAECONNRESET);
    EXPECT_TRUE(gv::socketFailed(server_));
    EXPECT_TRUE(gv::socketPeerHungUp(server_));
}

TEST_F(SocketPair, DiscardingInputDropsWhatWaits) {
    EXPECT_EQ(gv::socketSend(client_, "0123456789", 10), 10);
    // Waits until all ten bytes are counted as waiting, so the discard finds every one of them.
    waitFor([&] { return gv::socketBytesWaiting(server_); });
    EXPECT_EQ(gv::socketDiscardInput(server_), 10);
    EXPECT_EQ(gv::socketBytesWaiting(server_), 0);
}

// Another program cannot take over a port the game listens on.
TEST_F(SocketPair, ThePortCannotBeTakenTwice) {
    // The pair's listener still holds the port, so a second listen on it fails with WSAEADDRINUSE.
    EXPECT_EQ(gv::socketListen("127.0.0.1", std::to_string(port_)), -1);
    EXPECT_EQ(gv::lastSocketError(), WSAEADDRINUSE);
}

TEST(Socket, NothingWaitingToBeAcceptedWouldBlock) {
    ASSERT_EQ(gv::startSocketLibrary(), 0);
    const int listener = gv::socketListen("127.0.0.1", "0");
    ASSERT_TRUE(gv::isValidSocket(listener));
    // No client connects, so accept gives -1 with an error that socketWouldBlock() recognises.
    EXPECT_EQ(gv::socketAccept(listener), -1);
    EXPECT_TRUE(gv::socketWouldBlock(gv::lastSocketError()));
    gv::socketClose(listener);
}

// A closed port, an unknown host: -1, and a cause whose text is one line in the system's words.
TEST(Socket, FailedConnectsGiveTheirCause) {
    ASSERT_EQ(gv::startSocketLibrary(), 0);
    const int listener = gv::socketListen("127.0.0.1", "0");
    // The system just handed out this port and the listener is then closed, so nothing listens on
    // it.
    const std::string closedPort = std::to_string(gv::socketLocalPort(listener));
    gv::socketClose(listener);
    // A name under .invalid never resolves, so the host lookup itself fails.
    const struct {
        std::string host;
        std::string port;
        int error;
    } cases[] = {
        {"127.0.0.1", closedPort, WSAECONNREFUSED},
        {"no-such-host.invalid", "80", WSAHOST_NOT_FOUND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gv::socketConnect(c.host, c.port, 2000), -1) << c.host;
        EXPECT_EQ(gv::lastSocketError(), c.error) << c.host;
        const std::string text = gv::socketErrorText(gv::lastSocketError());
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    }
}

} // namespace
