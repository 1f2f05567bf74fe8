// Peers that announce more than they send, stop reading, go silent, or leave half-way; and the
// orderly way the engine itself closes.
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>

#include "tests/network/NetworkTestSupport.h"
#include "tests/network/allocationFailure.h"
#include "tests/support/FakeTime.h"

namespace {

using namespace nettest;
using Records = std::vector<NetworkRecord>;

// Sends large messages on connection 0 until the socket takes no more and output queues in the
// engine; returns the bytes sent, as the peer should receive them.
std::string sendUntilQueued() {
    // Stops once connection 0 reports unsent bytes, meaning the socket buffer is full and output
    // is now held in the engine, or after 1000 messages. The fill letter cycles from 'a' to 'z' so
    // the peer's copy can be compared byte for byte; expected collects the framed bytes as they go
    // on the wire.
    std::string expected;
    gv::NetworkManager& network = gv::NetworkManager::getInstance();
    for (int i = 0; network.getUnsentBytes(0) == 0 && i < 1000; i++) {
        const std::string payload(60000, static_cast<char>('a' + i % 26));
        EXPECT_EQ(network.sendMessage(0, payload), 0);
        expected += framed(payload);
    }
    return expected;
}

// ---- Memory follows what arrives --------------------------------------------------------

TEST_F(NetworkFixture, AnnouncedLengthCostsNoMemoryBeforeItsBytesArrive) {
    // Raises the message cap to 16 MiB so that the announced length is allowed.
    startWith("network_max_message:16777216,");
    auto peer = acceptPeer(listenOnFreePort());
    // Under this cap, holding the announced 16 MiB at once would fail.
    FailLargeAllocations cap(1024 * 1024);
    // A 4-byte prefix plus 100 bytes makes 104 buffered. The message is incomplete, so there are
    // no events, and the connection stays open even though allocating the full 16 MiB would fail
    // under the cap.
    peer->send(prefix(16 * 1024 * 1024) + std::string(100, 'p'));
    ASSERT_TRUE(waitForBytes(0, 104));
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(network().getNumConnections(), 1);
    EXPECT_EQ(network().isData(0), 104);
}

// One MiB is announced and 300 KiB of it sent; holding those bytes needs more than the 100 KiB
// cap, so genDataEvents fails, closes the connection and emits a single CLOSE event.
TEST_F(NetworkFixture, RunningOutOfMemoryClosesThatConnectionWithALogLine) {
    startWith("network_max_message:16777216,");
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    const std::string begun = prefix(1024 * 1024) + std::string(300 * 1024, 'p');
    FailLargeAllocations cap(100 * 1024);
    peer->send(begun);
    EXPECT_TRUE(waitUntil([] { return network().genDataEvents(0) < 0; }));
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(logMentions("NetworkManager::genDataEvents(): Error! Out of memory holding "));
    EXPECT_TRUE(logMentions("bytes for connection 0, closing it."));
}

// The message is 200 KiB plus a 4-byte prefix, 204804 bytes. It is buffered before the cap
// applies; only the copy into payload fails under the cap, after the DATA event was already
// recorded.
TEST_F(NetworkFixture, NoMemoryForAReceivedMessageClosesThatConnectionWithALogLine) {
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    peer->send(framed(std::string(200 * 1024, 'm')));
    ASSERT_TRUE(waitUntil([] { return network().genDataEvents(0) == 1; }));
    std::string payload;
    {
        FailLargeAllocations cap(100 * 1024);
        EXPECT_EQ(network().receiveMessage(0, payload), -1);
    }
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_DATA, 0, 204804, 0}, {gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(log.contains("NetworkManager::receiveMessage(): Error! Out of memory for a message of 204804 "
                             "bytes on connection 0, closing it."));
}

// ---- Reading in bulk --------------------------------------------------------------------

TEST_F(NetworkFixture, ManySmallMessagesAreReadFromTheSocketInBulk) {
    // A burst of 1000 framed messages, the i-th carrying i in decimal, sent at once.
    auto peer = acceptPeer(listenOnFreePort());
    const int messages = 1000;
    std::string burst;
    for (int i = 0; i < messages; i++) {
        burst += framed(std::to_string(i));
    }
    peer->send(burst);
    ASSERT_TRUE(waitForBytes(0, static_cast<int>(burst.size())));
    // Counted only after all bytes have arrived, so only the reads done by the loop below are
    // measured.
    const long long readsBefore = gv::socketReceiveCalls();
    std::string payload;
    for (int i = 0; i < messages; i++) {
        // Each message yields exactly one event and is received in the order it was sent.
        ASSERT_EQ(network().genDataEvents(0), 1) << i;
        ASSERT_EQ(network().receiveMessage(0, payload), 1) << i;
        EXPECT_EQ(payload, std::to_string(i));
    }
    EXPECT_EQ(network().genDataEvents(0), 0);
    // The burst fits in one read; the last call finds the socket empty.
    EXPECT_LE(gv::socketReceiveCalls() - readsBefore, 3);
}

// ---- Closing in order -------------------------------------------------------------------

TEST_F(NetworkFixture, CloseWithUnreadInputStillDeliversWhatWasSent) {
    // "never read" framed is 14 bytes plus the 7 of "partial", 21 unread bytes. Closing anyway
    // still delivers the queued "goodbye" without a reset.
    auto peer = acceptPeer(listenOnFreePort());
    peer->send(framed("never read") + "partial");
    ASSERT_TRUE(waitForBytes(0, 21));
    ASSERT_EQ(network().sendMessage(0, "goodbye"), 0);
    EXPECT_EQ(network().close(0), 0);
    EXPECT_EQ(peer->receive(100), framed("goodbye"));
    EXPECT_FALSE(peer->wasReset());
    EXPECT_TRUE(logMentions("NetworkManager::close(): Connection 0 closed with 21 bytes unread."));
}

TEST_F(NetworkFixture, CloseWaitsBrieflyForAPeerToTakeQueuedOutput) {
    startWith("network_max_message:65536,");
    auto peer = acceptPeer(listenOnFreePort());
    const std::string expected = sendUntilQueued();
    ASSERT_GT(network().getUnsentBytes(0), 0);
    std::string received;
    // The reader runs on its own thread, started before close, so the queued output has someone
    // draining it while close waits.
    std::thread reader([&] { received = peer->receiveAll(); });
    EXPECT_EQ(network().close(0), 0);
    reader.join();
    EXPECT_TRUE(received == expected) << received.size() << " of " << expected.size() << " bytes";
    EXPECT_FALSE(peer->wasReset());
    EXPECT_FALSE(logMentions("unsent bytes"));
}

// The peer never reads. Once output starts queueing, one more message is queued; close must give
// up within 2 s and report what it dropped.
TEST_F(NetworkFixture, OutputAPeerNeverTakesIsReportedAsDroppedAtClose) {
    startWith("network_max_message:65536,");
    auto peer = acceptPeer(listenOnFreePort());
    int sent = 0;
    while (network().getUnsentBytes(0) == 0 && sent < 1000) {
        ASSERT_EQ(network().sendMessage(0, std::string(60000, 'q')), 0);
        sent++;
    }
    ASSERT_EQ(network().sendMessage(0, std::string(60000, 'r')), 0);
    const int unsent = network().getUnsentBytes(0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(network().close(0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // At least the last message and part of the one before it were still waiting.
    const std::string line = log.text();
    const std::size_t at = line.find("NetworkManager::close(): Warning! Connection 0 dropped ");
    ASSERT_NE(at, std::string::npos);
    int bytes = 0;
    int messages = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + at,
                          "NetworkManager::close(): Warning! Connection 0 dropped %d unsent "
                          "bytes of %d messages.",
                          &bytes, &messages),
              2);
    // More than 60004 bytes is more than one framed message of 60000 bytes plus its 4-byte prefix.
    EXPECT_GT(bytes, 60004);
    EXPECT_LE(bytes, unsent);
    EXPECT_GE(messages, 2);
    // Rounds bytes up to whole framed messages: 90000 dropped bytes give (90000 + 60003) / 60004 =
    // 2.
    EXPECT_EQ(messages, (bytes + 60003) / 60004);
}

// shutDown must also deliver queued output before closing rather than resetting, even with 12
// bytes of unread input waiting.
TEST_F(NetworkFixture, ShutDownClosesInOrderToo) {
    auto peer = acceptPeer(listenOnFreePort());
    peer->send("unread input");
    ASSERT_TRUE(waitForBytes(0, 12));
    ASSERT_EQ(network().sendMessage(0, "last words"), 0);
    network().shutDown();
    EXPECT_EQ(peer->receive(100), framed("last words"));
    EXPECT_FALSE(peer->wasReset());
}

// The earlier message is received first (23 bytes plus a 4-byte prefix, 27), so the reset that
// follows comes from the bare prefix(2), not from pending output.
TEST_F(NetworkFixture, ProtocolErrorsResetTheConnection) {
    auto peer = acceptPeer(listenOnFreePort());
    ASSERT_EQ(network().sendMessage(0, "queued before the error"), 0);
    ASSERT_EQ(peer->receive(27), framed("queued before the error"));
    peer->send(prefix(2));
    EXPECT_TRUE(waitUntil([] { return network().genDataEvents(0) == -1; }));
    // An empty read with wasReset shows an abortive close, not an orderly one.
    EXPECT_EQ(peer->receive(1), "");
    EXPECT_TRUE(peer->wasReset());
}

// ---- Peers that stop sending but still read, kept on request ----------------------------

// Leaving is announced at once, but what the game sent before is still delivered, in order.
TEST_F(NetworkFixture, PeerThatFinishedSendingGetsTheOutputQueuedForItBeforeTheClose) {
    // Without keep-half-closed, a peer's end of sending closes the connection, but only after the
    // queued output reaches the peer. The loop keeps polling until the connection count drops to
    // 0.
    startWith("network_max_message:65536,");
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    const std::string expected = sendUntilQueued();
    ASSERT_GT(network().getUnsentBytes(0), 0);
    peer->finishSending();
    std::string received;
    std::thread reader([&] { received = peer->receiveAll(); });
    EXPECT_TRUE(waitUntil([] {
        network().genDataEvents(0);
        return network().getNumConnections() == 0;
    }));
    reader.join();
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(received == expected) << received.size() << " of " << expected.size() << " bytes";
    EXPECT_FALSE(peer->wasReset());
}

// With network_keep_half_closed the connection survives the peer's end of sending: the request (7
// bytes plus prefix, 11) is read, 20 polls leave the connection open, and a reply (9 bytes) still
// gets through.
TEST_F(NetworkFixture, KeptPeerThatFinishedSendingStillGetsItsReplies) {
    startWith("network_keep_half_closed:true,");
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    peer->send(framed("request"));
    peer->finishSending();
    std::string request;
    EXPECT_TRUE(waitUntil(
        [&] { return network().genDataEvents(0) == 1 && network().receiveMessage(0, request) == 1; }));
    EXPECT_EQ(request, "request");
    for (int frame = 0; frame < 20; frame++) {
        EXPECT_EQ(network().genDataEvents(0), 0);
        // Waits on whatever time source is installed, one millisecond per poll.
        gv::TimeSource::current().sleepMilliseconds(1);
    }
    ASSERT_EQ(network().getNumConnections(), 1);
    EXPECT_EQ(network().sendMessage(0, "reply"), 0);
    EXPECT_EQ(peer->receive(9), framed("reply"));
    EXPECT_TRUE(logMentions("NetworkManager::genDataEvents(): Connection 0 has finished sending."));

    // Once it stops reading too, the next sends find it gone.
    peer->close();
    EXPECT_TRUE(closedOnceSentTo());
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_DATA, 0, 11, 0}, {gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(logMentions("NetworkManager::genDataEvents(): Connection 0 closed by peer."));
}

// Most of a message arrived, then the peer reset the connection: the loss is worth a warning.
TEST_F(NetworkFixture, ResetInTheMiddleOfAMessageIsLoggedAtTheDefaultLevel) {
    // Level 0 shows that the warning is written even at the default log level.
    gv::LogManager::getInstance().setLogLevel(0);
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    // The prefix announces 100 bytes but only 10 follow, so 14 bytes wait incomplete when the
    // reset comes; the warning reports those 14 bytes.
    peer->send(prefix(100) + "0123456789");
    ASSERT_TRUE(waitUntil([] { return network().genDataEvents(0) == 0 && network().isData(0) == 14; }));
    peer->reset();
    EXPECT_TRUE(waitUntil([] { return network().genDataEvents(0) == -1; }));
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(
        logMentions("NetworkManager::genDataEvents(): Warning! Connection 0 failed in the middle of a "
                    "message, 14 bytes dropped."));
}

// ---- Silent peers -----------------------------------------------------------------------

class TimedNetwork : public NetworkFixture {
protected:
    // The fake clock is installed after the base SetUp and removed after the base TearDown, so the
    // manager reads it throughout the test.
    void SetUp() override {
        NetworkFixture::SetUp();
        gv::TimeSource::install(&time);
    }
    void TearDown() override {
        NetworkFixture::TearDown();
        gv::TimeSource::install(nullptr);
    }
    // The clock counts in units of 1/1000 ms: 5000 ms adds 5,000,000.
    void advanceMilliseconds(int milliseconds) { time.now += milliseconds * 1000LL; }

    gvtest::FakeTime time;
};

// Data at 4000 ms restarts the idle clock. At 9000 ms the connection has been silent for exactly
// 5000 ms and stays open; one more millisecond crosses the timeout and closes it.
TEST_F(TimedNetwork, SilentPeerIsClosedAfterTheIdleTimeout) {
    startWith("network_idle_timeout:5000,");
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    advanceMilliseconds(4000);
    peer->send("abc");
    ASSERT_TRUE(waitForBytes(0, 3));
    EXPECT_EQ(network().genDataEvents(0), 0);
    advanceMilliseconds(5000);
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(network().getNumConnections(), 1);
    advanceMilliseconds(1);
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(
        log.contains("NetworkManager::genDataEvents(): Warning! Connection 0 sent nothing for 5000 ms, "
                     "closing it."));
    EXPECT_TRUE(waitUntil([&] { return peer->hasHungUp(); }));
}

// No idle timeout is configured, so even a day of silence keeps the connection.
TEST_F(TimedNetwork, SilentPeerIsKeptWithoutAnIdleTimeout) {
    auto peer = acceptPeer(listenOnFreePort());
    advanceMilliseconds(24 * 3600 * 1000);
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(network().getNumConnections(), 1);
}

// The message begins with 9 bytes (prefix and "begun"); more bytes at 1500 ms do not restart the
// timer. At 2001 ms from the start the 13 buffered bytes are dropped and the connection is reset.
TEST_F(TimedNetwork, MessageBegunButNotFinishedInTimeResetsTheConnection) {
    startWith("network_message_timeout:2000,");
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    peer->send(prefix(100) + "begun");
    ASSERT_TRUE(waitForBytes(0, 9));
    EXPECT_EQ(network().genDataEvents(0), 0);
    advanceMilliseconds(1500);
    peer->send("more");
    ASSERT_TRUE(waitForBytes(0, 13));
    EXPECT_EQ(network().genDataEvents(0), 0);
    advanceMilliseconds(501);
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(log.contains("NetworkManager::genDataEvents(): Error! Connection 0 did not finish a message "
                             "within 2000 ms, 13 bytes dropped, closing it."));
    EXPECT_EQ(peer->receive(1), "");
    EXPECT_TRUE(peer->wasReset());
}

// The first message waits 60 s before being read, yet the timer for the next message starts only
// with its own prefix, so 1999 ms later the connection is still open.
TEST_F(TimedNetwork, MessageTimeoutCountsFromTheStartOfEachMessage) {
    startWith("network_message_timeout:2000,");
    auto peer = acceptPeer(listenOnFreePort());
    peer->send(framed("one"));
    ASSERT_TRUE(waitForBytes(0, 7));
    std::string payload;
    advanceMilliseconds(60000);
    EXPECT_EQ(network().receiveMessage(0, payload), 1);
    peer->send(prefix(10));
    ASSERT_TRUE(waitForBytes(0, 4));
    EXPECT_EQ(network().genDataEvents(0), 0);
    advanceMilliseconds(1999);
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(network().getNumConnections(), 1);
}

// ---- The platform under the manager -----------------------------------------------------

TEST(SocketLayer, ConnectionsProbeTheirPeerWithKeepalive) {
    // Port "0" lets the system choose a free port, which socketLocalPort reads back for the
    // connect.
    const int listener = gv::socketListen("127.0.0.1", "0");
    ASSERT_TRUE(gv::isValidSocket(listener));
    const int client = gv::socketConnect("127.0.0.1", std::to_string(gv::socketLocalPort(listener)), 1000);
    ASSERT_TRUE(gv::isValidSocket(client));
    int server = -1;
    // Polled until socketAccept gives a valid handle; the assignment keeps that handle in server.
    ASSERT_TRUE(waitUntil([&] { return gv::isValidSocket(server = gv::socketAccept(listener)); }));
    for (const int handle : {client, server}) {
        int on = 0;
        socklen_t length = sizeof on;
        // Reads SO_KEEPALIVE back from each end of the connection.
        ASSERT_EQ(getsockopt(handle, SOL_SOCKET, SO_KEEPALIVE, &on, &length), 0);
        EXPECT_EQ(on, 1);
    }
    for (const int handle : {client, server, listener}) {
        gv::socketClose(handle);
    }
}

// A server whose backlog is full leaves further handshakes unanswered, so connect has to wait.
class UnansweredConnect : public ::testing::Test {
protected:
    // Sets up a listener that answers no more handshakes, then installs a counting SIGALRM handler
    // and saves the previous one for TearDown.
    void SetUp() override {
        listener_ = gv::socketListen("127.0.0.1", "0");
        ASSERT_TRUE(gv::isValidSocket(listener_));
        ::listen(listener_, 0);
        port_ = std::to_string(gv::socketLocalPort(listener_));
        // Fill the backlog; the first few connects may still be taken.
        for (int i = 0; i < 4; i++) {
            // Only connects that succeeded are kept, to be closed in TearDown.
            const int filler = gv::socketConnect("127.0.0.1", port_, 50);
            if (gv::isValidSocket(filler)) {
                fillers_.push_back(filler);
            }
        }
        signals = 0;
        // Zero-initialised, so sa_flags lacks SA_RESTART and an interrupted connect wait returns
        // early instead of resuming.
        struct sigaction action {};
        action.sa_handler = countSignal;
        sigaction(SIGALRM, &action, &previous_);
    }
    void TearDown() override {
        // The timer is stopped before the old handler is restored; otherwise a late alarm could
        // hit the default action, which ends the process.
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &previous_, nullptr);
        for (const int handle : fillers_) {
            gv::socketClose(handle);
        }
        gv::socketClose(listener_);
    }

    // Stops the timer after ten signals, so that a wait that restarts at each one still ends.
    static void countSignal(int) {
        // Counts in a volatile sig_atomic_t, the type a handler may write; after the tenth signal
        // the timer is switched off.
        if (++signals == 10) {
            const itimerval off{};
            setitimer(ITIMER_REAL, &off, nullptr);
        }
    }
    static volatile sig_atomic_t signals;

    int listener_ = -1;
    std::string port_;
    std::vector<int> fillers_;
    struct sigaction previous_ {};
};

volatile sig_atomic_t UnansweredConnect::signals = 0;

TEST_F(UnansweredConnect, SignalsDoNotExtendTheConnectDeadline) {
    // A signal every 50 ms, without restarting interrupted calls; restarting the whole wait at
    // each would take 10 x 50 ms + 300 ms.
    const itimerval every50{{0, 50000}, {0, 50000}};
    setitimer(ITIMER_REAL, &every50, nullptr);
    const auto started = std::chrono::steady_clock::now();
    // The deadline is 300 ms; with restarts the wait would approach 800 ms, above the 650 ms limit
    // checked below.
    const int handle = gv::socketConnect("127.0.0.1", port_, 300);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(gv::isValidSocket(handle));
    EXPECT_EQ(gv::lastSocketError(), ETIMEDOUT);
    EXPECT_GE(waited, std::chrono::milliseconds(290));
    EXPECT_LT(waited, std::chrono::milliseconds(650));
    // A 300 ms wait with a signal every 50 ms sees about six; at least four shows the wait really
    // was interrupted.
    EXPECT_GE(signals, 4);
}

} // namespace
