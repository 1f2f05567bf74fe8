/*
 * Tests the network manager through its public calls, with the fixture supplying the manager, log
 * capture, peer sockets and a recorder of network events. The areas covered are interest
 * registration, network settings, listening and accepting under a socket limit, length-prefixed
 * messages, closing, sending, and the client role. The tests show that a message's 32-bit prefix
 * counts its own four bytes: framed("first") is 9 bytes on the wire, and prefix(4) announces an
 * empty message. They also show that connections live in a dense index list, so closing one moves
 * another into its slot. Config is a singleton, so tests that change it restore the defaults
 * before they end.
 */
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "tests/network/NetworkTestSupport.h"

namespace {

using namespace nettest;
using Records = std::vector<NetworkRecord>;

// ---- Interest and listening -------------------------------------------------------------

// Counts every event it is handed, whatever the type.
class Counter : public gv::Object {
public:
    // Pre-increments, so the first event leaves count at 1; the tests read count to confirm
    // delivery rather than using the return value.
    int eventHandler(const gv::Event*) override { return ++count; }
    int count = 0;
};

// For each of the four network types, onEvent returns how many registered objects it reached: 1
// while the Counter is registered and 0 after it unregisters.
TEST_F(NetworkFixture, ObjectsRegisterForTheFourNetworkTypesWithTheNetworkManager) {
    for (const std::string& type :
         {gv::NETWORK_EVENT, gv::KEYBOARD_NETWORK_EVENT, gv::MOUSE_NETWORK_EVENT, gv::CUSTOM_NETWORK_EVENT}) {
        // A fresh Counter per type keeps count at 0 before each type's single dispatch.
        Counter object;
        ASSERT_EQ(object.registerInterest(type), 0) << type;
        gv::Event event;
        event.setType(type);
        EXPECT_EQ(network().onEvent(&event), 1) << type;
        EXPECT_EQ(object.count, 1) << type;
        EXPECT_EQ(object.unregisterInterest(type), 0) << type;
        EXPECT_EQ(network().onEvent(&event), 0) << type;
    }
}

// Types belonging to other managers are refused in two places, and each logs its own line. isValid
// reports that the manager does not handle the type. The Manager-level registerInterest then
// returns -1.
TEST_F(NetworkFixture, RefusesInterestInOtherTypes) {
    Counter object;
    // Taking the string by value converts each const char* literal in the braced list into a
    // std::string.
    for (const std::string type : {"gv-step", "gv-keyboard", "gv-collision", "playerevent"}) {
        EXPECT_FALSE(network().isValid(type)) << type;
        EXPECT_EQ(network().registerInterest(&object, type), -1) << type;
        EXPECT_TRUE(
            log.contains("NetworkManager::isValid(): Error! NetworkManager does not handle " + type + "."))
            << type;
        EXPECT_TRUE(log.contains("Manager(NetworkManager)::registerInterest(): Event '" + type +
                                 "' not valid for this Manager"))
            << type;
    }
}

// Uses the Config singleton directly, without the fixture. The defaults are loopback only, port
// "9876" as a string, and 1048576 = 1024 * 1024 bytes per message. loadConfig reads
// comma-terminated key:value pairs.
TEST(NetworkConfig, DefaultsToPort9876OnThisMachineOnlyAndOneMebibyteMessages) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    EXPECT_EQ(config.getNetworkHost(), "127.0.0.1");
    EXPECT_EQ(config.getNetworkPort(), "9876");
    EXPECT_EQ(config.getNetworkMaxMessage(), 1048576);
    config.loadConfig("network_host:0.0.0.0,network_port:7000,network_max_message:512,");
    EXPECT_EQ(config.getNetworkHost(), "0.0.0.0");
    EXPECT_EQ(config.getNetworkPort(), "7000");
    EXPECT_EQ(config.getNetworkMaxMessage(), 512);
    // Restores the defaults so that later tests in the same process do not inherit port 7000 or
    // the 512-byte limit.
    config.resetToDefaults();
}

// The cap is 16777216 (16 MiB). Every setting from 16777216 upward reads back as the cap. Only
// settings strictly above it log the warning: 16777216 is silent, while 16777217 warns.
TEST(NetworkConfig, MaximumMessageIsCappedWhenTheConfigurationIsRead) {
    // No fixture is used here, so the test opens its own log capture.
    gvtest::LogCapture log;
    gv::Config& config = gv::Config::getInstance();
    for (const int setting : {16777216, 16777217, 268435456, 2147483647}) {
        config.resetToDefaults();
        config.loadConfig("network_max_message:" + std::to_string(setting) + ",");
        EXPECT_EQ(config.getNetworkMaxMessage(), 16777216) << setting;
        // Comparing the search result with the condition checks both that the warning appears for
        // settings above the cap and that it is absent at the cap itself.
        EXPECT_EQ(log.contains("Config::loadConfig(): Warning! network_max_message " + std::to_string(setting) +
                               " is above 16777216, using 16777216."),
                  setting > 16777216)
            << setting;
    }
    config.resetToDefaults();
}

// An idle timeout of 0 is the default, and the test name treats it as off. Both timeouts are plain
// integers taken unchanged from loadConfig.
TEST(NetworkConfig, IdleTimeoutIsOffAndMessageTimeoutGenerousByDefault) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    EXPECT_EQ(config.getNetworkIdleTimeout(), 0);
    EXPECT_EQ(config.getNetworkMessageTimeout(), 30000);
    config.loadConfig("network_idle_timeout:60000,network_message_timeout:500,");
    EXPECT_EQ(config.getNetworkIdleTimeout(), 60000);
    EXPECT_EQ(config.getNetworkMessageTimeout(), 500);
    config.resetToDefaults();
}

// Port 0 lets the operating system pick a free port, so getListeningPort must report the real
// bound port, which is above zero. isServer only becomes true once listen succeeds.
TEST_F(NetworkFixture, ListensOnLoopbackByDefault) {
    startWith("network_port:0,");
    EXPECT_FALSE(network().isServer());
    ASSERT_EQ(network().listen(), 0);
    EXPECT_TRUE(network().isServer());
    EXPECT_EQ(network().getListeningAddress(), "127.0.0.1");
    EXPECT_GT(network().getListeningPort(), 0);
    EXPECT_TRUE(log.contains("NetworkManager::listen(): Listening on 127.0.0.1 port " +
                             std::to_string(network().getListeningPort()) + "."));
}

TEST_F(NetworkFixture, NetworkHostSettingOpensTheServerToOtherAddresses) {
    startWith("network_host:0.0.0.0,network_port:0,");
    ASSERT_EQ(network().listen(), 0);
    EXPECT_EQ(network().getListeningAddress(), "0.0.0.0");
}

// Three refusals are tested in order: a port already in use, a second listen, and listen after
// shutDown. The check after shutDown comes last because the manager stays stopped from then on.
TEST_F(NetworkFixture, ListenFailuresAreReported) {
    // This outside socket occupies a port chosen by the operating system. Its real number is then
    // passed to listen so that the bind collides and fails with EADDRINUSE.
    const int taken = gv::socketListen("127.0.0.1", "0");
    const std::string takenPort = std::to_string(gv::socketLocalPort(taken));
    EXPECT_EQ(network().listen("127.0.0.1", takenPort), -1);
    EXPECT_FALSE(network().isServer());
    EXPECT_TRUE(
        log.contains("NetworkManager::listen(): Error! Cannot listen on 127.0.0.1 port " + takenPort + ":"));
    // The errno detail is logged on its own tab-indented line, as the number followed by
    // strerror's text.
    EXPECT_TRUE(log.contains("\t" + std::to_string(EADDRINUSE) + " - " + std::strerror(EADDRINUSE)));
    // The blocking socket is closed only after the failure has been observed.
    gv::socketClose(taken);

    // Once the manager listens, any further listen is refused, even one asking for port "0". The
    // port already in use stays unchanged.
    const int port = listenOnFreePort();
    EXPECT_EQ(network().listen("127.0.0.1", "0"), -1);
    EXPECT_TRUE(log.contains("NetworkManager::listen(): Error! Already listening on port " +
                             std::to_string(port) + "."));
    EXPECT_EQ(network().getListeningPort(), port);

    network().shutDown();
    EXPECT_EQ(network().listen("127.0.0.1", "0"), -1);
    EXPECT_TRUE(log.contains("NetworkManager::listen(): Error! NetworkManager not started."));
}

// ---- Accepting --------------------------------------------------------------------------

TEST_F(NetworkFixture, AcceptWithoutListeningIsAnError) {
    // The return value -2 (not a server) is distinct from -1, which means a server with nothing
    // pending.
    EXPECT_EQ(network().accept(), -2);
    EXPECT_TRUE(log.contains("NetworkManager::accept(): Error! Not setup as server."));
}

TEST_F(NetworkFixture, AcceptTakesAPendingConnectionAndAnnouncesIt) {
    const int port = listenOnFreePort();
    Recorder recorder;
    // accept does not block: with no pending connection it returns -1 at once and logs that.
    EXPECT_EQ(network().accept(), -1);
    EXPECT_TRUE(log.contains("NetworkManager::accept(): No new connection. Not blocking."));

    Peer peer(port);
    int index = -1;
    // The peer's connection arrives asynchronously, so accept is polled until it returns an index,
    // which the lambda stores.
    EXPECT_TRUE(waitUntil([&] { return (index = network().accept()) != -1; }));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(network().getNumConnections(), 1);
    // The first connection takes index 0. connectionsDuringEvent of 1 shows that the new
    // connection is already listed when ACCEPT is announced.
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_ACCEPT, 0, 0, 0}}));
    EXPECT_EQ(recorder.events[0].connectionsDuringEvent, 1);
    EXPECT_TRUE(log.contains("NetworkManager::accept(): New connection."));
}

// The default limit is one connection. A connection beyond it is accepted and closed at once: the
// peer sees a hang-up, and no event is posted.
TEST_F(NetworkFixture, ConnectionBeyondTheLimitIsClosedAtOnce) {
    const int port = listenOnFreePort();
    auto first = acceptPeer(port);
    Recorder recorder;
    Peer second(port);
    // accept runs inside the wait because the second connection may not be pending yet on the
    // first tries.
    EXPECT_TRUE(waitUntil([&] {
        network().accept();
        return second.hasHungUp();
    }));
    EXPECT_EQ(network().getNumConnections(), 1);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(log.contains("NetworkManager::accept(): Warning! accept() connection, but at limit (1)."));
    EXPECT_TRUE(log.contains("\tUse NM.setMaxSockets() to change."));

    // A negative limit is rejected with -1. Raising the limit to 2 admits a new peer and leaves
    // the first one connected.
    EXPECT_EQ(network().setMaxSockets(-1), -1);
    EXPECT_EQ(network().setMaxSockets(2), 0);
    auto third = acceptPeer(port);
    EXPECT_EQ(network().getNumConnections(), 2);
    EXPECT_FALSE(first->hasHungUp());
}

// ---- Incoming messages ------------------------------------------------------------------

TEST_F(NetworkFixture, MessageIsAnnouncedOnlyOnceItIsComplete) {
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    // A 96-byte payload plus the 4-byte prefix makes a 100-byte message.
    const std::string payload(96, 'x');
    const std::string message = framed(payload);
    struct Stage {
        int waiting;
        int result;
    };
    // waiting is the cumulative byte count. At 3 bytes not even the prefix is complete, at 60 the
    // length is known but the body is short, and at 100 the message is complete, so genDataEvents
    // returns 1.
    const Stage stages[] = {{3, 0}, {60, 0}, {100, 1}};
    int sent = 0;
    for (const auto& stage : stages) {
        // Sends only the next slice: bytes 0–3, then 3–60, then 60–100.
        peer->send(message.substr(sent, stage.waiting - sent));
        sent = stage.waiting;
        // Waits until the slice is waiting on connection 0, so genDataEvents sees the staged
        // amount and not an earlier one.
        ASSERT_TRUE(waitForBytes(0, stage.waiting));
        EXPECT_EQ(network().genDataEvents(0), stage.result) << stage.waiting << " bytes waiting";
    }
    // The two partial stages post nothing; the single DATA event carries the full 100 bytes.
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_DATA, 0, 100, 0}}));
    EXPECT_TRUE(log.contains("NetworkManager::genDataEvents(): have full message (100 bytes)."));

    // Nothing is consumed until the message is read, so it is announced again.
    EXPECT_EQ(network().genDataEvents(0), 1);
    std::string received;
    // Reading consumes the message, so no bytes remain and no further event follows; the total
    // stays at two DATA events.
    EXPECT_EQ(network().receiveMessage(0, received), 1);
    EXPECT_EQ(received, payload);
    EXPECT_EQ(network().isData(0), 0);
    EXPECT_EQ(network().genDataEvents(0), 0);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(NetworkFixture, ReceiveMessageReadsOneWholeMessageAtATime) {
    auto peer = acceptPeer(listenOnFreePort());
    // The length constructor keeps the embedded NUL bytes, which checks that payloads are handled
    // as raw bytes rather than C strings.
    const std::string binary("a\0b\0\xff", 5);
    const std::string last = framed("last");
    // The stream holds three whole frames (9 + 4 + 9 bytes) followed by 6 of the 8 bytes of
    // "last", 28 bytes in all.
    peer->send(framed("first") + framed("") + framed(binary) + last.substr(0, 6));
    ASSERT_TRUE(waitForBytes(0, 9 + 4 + 9 + 6));
    std::string payload;
    for (const std::string& expected : {std::string("first"), std::string(), binary}) {
        EXPECT_EQ(network().receiveMessage(0, payload), 1);
        EXPECT_EQ(payload, expected);
    }
    // A partial message makes receiveMessage return 0, and the 6 bytes it leaves stay queued.
    EXPECT_EQ(network().receiveMessage(0, payload), 0);
    EXPECT_EQ(network().isData(0), 6);
    // The remaining 2 bytes complete the 8-byte frame.
    peer->send(last.substr(6));
    ASSERT_TRUE(waitForBytes(0, 8));
    EXPECT_EQ(network().receiveMessage(0, payload), 1);
    EXPECT_EQ(payload, "last");
}

// With no connections, genDataEvents and getUnsentBytes quietly return 0. The other calls return
// -1 and log a line naming the index.
TEST_F(NetworkFixture, UnknownConnectionIndicesAreRefused) {
    std::string payload;
    EXPECT_EQ(network().genDataEvents(-1), 0);
    EXPECT_EQ(network().genDataEvents(0), 0);
    // genDataEvents' refusal is silent: it logs nothing at all.
    EXPECT_FALSE(logMentions("genDataEvents"));
    EXPECT_EQ(network().getUnsentBytes(0), 0);

    struct RefusalCase {
        const char* line;
        // std::function lets the capturing and non-capturing lambdas share one element type.
        std::function<int()> call;
    };
    const RefusalCase cases[] = {
        {"NetworkManager::isData(): Error! Sock index -1 not connected.",
         [] { return network().isData(-1); }},
        {"NetworkManager::isData(): Error! Sock index 0 not connected.", [] { return network().isData(0); }},
        {"NetworkManager::close(): sock_index (-1) out of range.", [] { return network().close(-1); }},
        {"NetworkManager::close(): sock_index (0) out of range.", [] { return network().close(0); }},
        {"NetworkManager::sendMessage(): Error! Sock index 0 not connected.",
         [] { return network().sendMessage(0, "x"); }},
        {"NetworkManager::receiveMessage(): Error! Sock index 2 not connected.",
         [&payload] { return network().receiveMessage(2, payload); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), -1) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

// With a limit of 1000, any length below 4 (too small to cover its own prefix), any negative
// length, and anything above 1000 all close the connection. genDataEvents returns -1, CLOSE is
// posted, and the peer sees the hang-up. The negative values in the log show that the prefix is
// read as a signed 32-bit number.
TEST_F(NetworkFixture, LengthPrefixOutOfRangeClosesTheConnection) {
    startWith("network_max_message:1000,");
    const int port = listenOnFreePort();
    for (const std::int32_t length : {0, 3, -1, INT32_MIN, 1001, INT32_MAX}) {
        // Each case closes its connection, so every round needs a new peer, and that peer again
        // gets index 0.
        auto peer = acceptPeer(port);
        Recorder recorder;
        peer->send(prefix(length) + "payload");
        // The 4 prefix bytes plus the 7 bytes of "payload" make 11.
        ASSERT_TRUE(waitForBytes(0, 11));
        EXPECT_EQ(network().genDataEvents(0), -1) << length;
        EXPECT_EQ(network().getNumConnections(), 0) << length;
        EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}})) << length;
        EXPECT_TRUE(log.contains("NetworkManager::genDataEvents(): Error! Message length " +
                                 std::to_string(length) +
                                 " on connection 0 is outside 4 to 1000, closing it."))
            << length;
        EXPECT_TRUE(waitUntil([&] { return peer->hasHungUp(); })) << length;
    }
}

// Both limits are inclusive. prefix(4) is a complete empty message. prefix(1000) needs 996 more
// bytes, so after 8 bytes only the first message is ready.
TEST_F(NetworkFixture, LengthPrefixAtEitherLimitIsAccepted) {
    startWith("network_max_message:1000,");
    auto peer = acceptPeer(listenOnFreePort());
    peer->send(prefix(4) + prefix(1000));
    ASSERT_TRUE(waitForBytes(0, 8));
    EXPECT_EQ(network().genDataEvents(0), 1);
    // The "stale" text shows that receiveMessage replaces the output string's contents, even with
    // an empty payload.
    std::string payload = "stale";
    EXPECT_EQ(network().receiveMessage(0, payload), 1);
    EXPECT_EQ(payload, "");
    EXPECT_EQ(network().genDataEvents(0), 0);
    peer->send(std::string(996, 'y'));
    ASSERT_TRUE(waitForBytes(0, 1000));
    EXPECT_EQ(network().receiveMessage(0, payload), 1);
    EXPECT_EQ(payload, std::string(996, 'y'));
}

// A limit below 4 could never fit a prefix, so startUp falls back to 1048576. With that limit a
// 5004-byte message is accepted.
TEST_F(NetworkFixture, MaximumTooSmallForAnyMessageFallsBackToTheDefault) {
    startWith("network_max_message:3,");
    EXPECT_TRUE(
        log.contains("NetworkManager::startUp(): Warning! network_max_message 3 is below 4, using 1048576."));
    auto peer = acceptPeer(listenOnFreePort());
    peer->send(framed(std::string(5000, 'm')));
    // The 5004 bytes may arrive in parts, so genDataEvents is polled until it announces the
    // message.
    EXPECT_TRUE(waitUntil([] { return network().genDataEvents(0) == 1; }));
}

// receiveMessage applies the same length check as genDataEvents, here with the default limit of
// 1048576. prefix(2) plus "xx" is 6 bytes.
TEST_F(NetworkFixture, ReceiveMessageAlsoClosesOnABadLengthPrefix) {
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    peer->send(prefix(2) + "xx");
    ASSERT_TRUE(waitForBytes(0, 6));
    std::string payload;
    EXPECT_EQ(network().receiveMessage(0, payload), -1);
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}}));
    EXPECT_TRUE(log.contains("NetworkManager::receiveMessage(): Error! Message length 2 on connection 0 is "
                             "outside 4 to 1048576, closing it."));
}

// ---- Peers that leave -------------------------------------------------------------------

TEST_F(NetworkFixture, PeerThatLeavesIsClosedAndAnnounced) {
    // A peer can leave with nothing sent, with half a prefix (2 bytes dropped), or with a prefix
    // and 56 body bytes of a 100-byte message (60 dropped). Only the cases with leftover bytes log
    // a warning.
    struct LeaveCase {
        std::string sentBeforeLeaving;
        std::string line;
    };
    const LeaveCase cases[] = {
        {"", "NetworkManager::genDataEvents(): Connection 0 closed by peer."},
        {prefix(100).substr(0, 2), "NetworkManager::genDataEvents(): Warning! Connection 0 closed by peer in "
                                   "the middle of a message, 2 bytes "
                                   "dropped."},
        {prefix(100) + std::string(56, 'z'), "NetworkManager::genDataEvents(): Warning! Connection 0 closed "
                                             "by peer in the middle of a message, 60 bytes "
                                             "dropped."},
    };
    const int port = listenOnFreePort();
    for (const auto& c : cases) {
        auto peer = acceptPeer(port);
        Recorder recorder;
        if (!c.sentBeforeLeaving.empty()) {
            peer->send(c.sentBeforeLeaving);
        }
        peer->close();
        EXPECT_TRUE(closedOnceSentTo()) << c.line;
        EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 0, 0, 0}})) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

// The complete 7-byte "bye" frame is announced as DATA before the CLOSE for the same connection.
// The handler can therefore still read it by index while handling the event.
TEST_F(NetworkFixture, LastMessageOfALeavingPeerIsDeliveredBeforeTheClose) {
    auto peer = acceptPeer(listenOnFreePort());
    Recorder recorder;
    std::string payload;
    // The handler reads the message inside the DATA event, before the close is announced.
    recorder.onNetwork = [&payload](const gv::EventNetwork& event) {
        if (event.getLabel() == gv::NETWORK_DATA) {
            network().receiveMessage(event.getSocketIndex(), payload);
        }
    };
    peer->send(framed("bye"));
    peer->close();
    ASSERT_TRUE(waitForBytes(0, 7));
    EXPECT_TRUE(closedOnceSentTo());
    EXPECT_EQ(payload, "bye");
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_DATA, 0, 7, 0}, {gv::NETWORK_CLOSE, 0, 0, 0}}));
}

// ---- Closing ----------------------------------------------------------------------------

class ThreePeers : public NetworkFixture {
protected:
    // The limit is raised before accepting because the default admits one connection. Peers are
    // accepted in order, so peers[i] starts at index i.
    void SetUp() override {
        NetworkFixture::SetUp();
        network().setMaxSockets(3);
        const int port = listenOnFreePort();
        for (auto& peer : peers) {
            peer = acceptPeer(port);
        }
    }

    // The peer sockets are released before the base fixture tears the manager down.
    void TearDown() override {
        for (auto& peer : peers) {
            peer.reset();
        }
        NetworkFixture::TearDown();
    }

    // Checks which peers the manager has dropped.
    void expectDropped(const std::vector<bool>& dropped) {
        // Expected hang-ups may arrive late, so they are awaited first. The survivors are checked
        // afterwards, once those waits have given any wrong hang-up time to show.
        for (std::size_t i = 0; i < dropped.size(); i++) {
            if (dropped[i]) {
                EXPECT_TRUE(waitUntil([&] { return peers[i]->hasHungUp(); })) << "peer " << i;
            }
        }
        for (std::size_t i = 0; i < dropped.size(); i++) {
            if (!dropped[i]) {
                EXPECT_FALSE(peers[i]->hasHungUp()) << "peer " << i;
            }
        }
    }

    std::unique_ptr<Peer> peers[3];
};

TEST_F(ThreePeers, CloseAnnouncesWhileTheConnectionIsStillListed) {
    Recorder recorder;
    // CLOSE for index 1 is posted while all three connections are still listed
    // (connectionsDuringEvent 3), and only afterwards does the count drop to 2.
    EXPECT_EQ(network().close(1), 0);
    ASSERT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 1, 0, 0}}));
    EXPECT_EQ(recorder.events[0].connectionsDuringEvent, 3);
    EXPECT_EQ(network().getNumConnections(), 2);
    expectDropped({false, true, false});
    // The last connection moved down to index 1.
    peers[2]->send("abc");
    EXPECT_TRUE(waitForBytes(1, 3));
}

// shutDown closes repeatedly at index 0, and each close lets another connection take that slot. So
// every event reports index 0, with 3, 2 and then 1 connections listed.
TEST_F(ThreePeers, ShutDownClosesEveryConnectionAtIndexZero) {
    Recorder recorder;
    network().shutDown();
    EXPECT_EQ(
        recorder.events,
        (Records{{gv::NETWORK_CLOSE, 0, 0, 0}, {gv::NETWORK_CLOSE, 0, 0, 0}, {gv::NETWORK_CLOSE, 0, 0, 0}}));
    std::vector<int> listed;
    for (const auto& event : recorder.events) {
        listed.push_back(event.connectionsDuringEvent);
    }
    EXPECT_EQ(listed, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_FALSE(network().isStarted());
    EXPECT_FALSE(network().isServer());
    EXPECT_TRUE(log.contains("NetworkManager::shutDown(): successfully stopped."));
    expectDropped({true, true, true});
}

// A handler may close connections during a CLOSE event. Closing the connection already being
// closed returns 0 and posts no second event, while closing index 0 posts its own nested CLOSE.
TEST_F(ThreePeers, HandlersMayCloseConnectionsDuringACloseEvent) {
    Recorder recorder;
    recorder.onNetwork = [](const gv::EventNetwork& event) {
        if (event.getSocketIndex() == 1) {
            EXPECT_EQ(network().close(1), 0); // already closing: no second event
            EXPECT_EQ(network().close(0), 0);
        }
    };
    EXPECT_EQ(network().close(1), 0);
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_CLOSE, 1, 0, 0}, {gv::NETWORK_CLOSE, 0, 0, 0}}));
    ASSERT_EQ(network().getNumConnections(), 1);
    expectDropped({true, true, false});
    peers[2]->send("abc");
    // After indices 1 and 0 are closed, the third peer ends up at index 0.
    EXPECT_TRUE(waitForBytes(0, 3));
}

// ---- Sending and the client role --------------------------------------------------------

TEST_F(NetworkFixture, SentMessagesArriveFramedAtThePeer) {
    auto peer = acceptPeer(listenOnFreePort());
    const std::string binary("\0\x01\x02", 3);
    EXPECT_EQ(network().sendMessage(0, "hello"), 0);
    EXPECT_EQ(network().sendMessage(0, binary), 0);
    // "hello" frames to 9 bytes and the 3-byte binary payload to 7, so the peer reads 16 bytes in
    // sending order.
    EXPECT_EQ(peer->receive(9 + 7), framed("hello") + framed(binary));
}

// The limit counts the prefix: 96 + 4 = 100 is sent, while 97 + 4 = 101 is refused with -1 and a
// log line.
TEST_F(NetworkFixture, SendRefusesMessagesLongerThanTheMaximum) {
    startWith("network_max_message:100,");
    auto peer = acceptPeer(listenOnFreePort());
    EXPECT_EQ(network().sendMessage(0, std::string(96, 'a')), 0);
    EXPECT_EQ(network().sendMessage(0, std::string(97, 'b')), -1);
    EXPECT_TRUE(log.contains(
        "NetworkManager::sendMessage(): Error! Message of 101 bytes is longer than the maximum 100."));
    EXPECT_EQ(peer->receive(100), framed(std::string(96, 'a')));
}

// One manager plays both roles, so two sockets are allowed. connect() uses the configured host and
// port, takes index 0 and posts no event. The server side of the same link is then accepted as
// index 1.
TEST_F(NetworkFixture, ClientConnectionExchangesMessagesWithAServer) {
    network().setMaxSockets(2);
    const int port = listenOnFreePort();
    gv::Config::getInstance().loadConfig("network_port:" + std::to_string(port) + ",");
    Recorder recorder;
    ASSERT_EQ(network().connect(), 0);
    EXPECT_TRUE(
        log.contains("NetworkManager::connect(): Connected to 127.0.0.1 port " + std::to_string(port) + "."));
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_TRUE(waitUntil([] { return network().accept() == 1; }));
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_ACCEPT, 1, 0, 0}}));

    // The 4-byte "ping" arrives at index 1 as an 8-byte frame, and the DATA event reports those 8
    // bytes.
    EXPECT_EQ(network().sendMessage(0, "ping"), 0);
    ASSERT_TRUE(waitForBytes(1, 8));
    EXPECT_EQ(network().genDataEvents(1), 1);
    EXPECT_EQ(recorder.events.back(), (NetworkRecord{gv::NETWORK_DATA, 1, 8, 0}));
    std::string payload;
    EXPECT_EQ(network().receiveMessage(1, payload), 1);
    EXPECT_EQ(payload, "ping");

    EXPECT_EQ(network().sendMessage(1, "pong"), 0);
    ASSERT_TRUE(waitForBytes(0, 8));
    EXPECT_EQ(network().receiveMessage(0, payload), 1);
    EXPECT_EQ(payload, "pong");
}

TEST_F(NetworkFixture, ConnectFailuresAreReported) {
    // Listening and then closing yields a port with nothing behind it, so connect is refused with
    // ECONNREFUSED.
    const int closed = gv::socketListen("127.0.0.1", "0");
    const std::string port = std::to_string(gv::socketLocalPort(closed));
    gv::socketClose(closed);
    EXPECT_EQ(network().connect("127.0.0.1", port), -1);
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_TRUE(
        log.contains("NetworkManager::connect(): Error! Cannot connect to 127.0.0.1 port " + port + ":"));
    EXPECT_TRUE(log.contains("\t" + std::to_string(ECONNREFUSED) + " - " + std::strerror(ECONNREFUSED)));

    // After shutDown, connect is refused before any socket is opened.
    network().shutDown();
    EXPECT_EQ(network().connect("127.0.0.1", port), -1);
    EXPECT_TRUE(log.contains("NetworkManager::connect(): Error! NetworkManager not started."));
}

// The whole message never fits into the socket's buffer at once: it must be collected as it comes.
TEST_F(NetworkFixture, MessageOfTheMaximumLengthArrivesWhole) {
    network().setMaxSockets(2);
    ASSERT_EQ(network().connect("127.0.0.1", std::to_string(listenOnFreePort())), 0);
    ASSERT_TRUE(waitUntil([] { return network().accept() == 1; }));
    Recorder recorder;
    // The payload is the default maximum minus the prefix, so the whole frame is exactly
    // DEFAULT_NETWORK_MAX_MESSAGE bytes.
    std::string sent(gv::DEFAULT_NETWORK_MAX_MESSAGE - gv::MESSAGE_PREFIX_BYTES, '\0');
    for (std::size_t i = 0; i < sent.size(); i++) {
        // A repeating pattern makes lost or reordered chunks show up in the comparison: for
        // example i = 36 gives 252 % 251 = 1.
        sent[i] = static_cast<char>(i * 7 % 251);
    }
    ASSERT_EQ(network().sendMessage(0, sent), 0);
    // Both ends are polled while the large message moves through; only index 1 is expected to
    // announce it.
    EXPECT_TRUE(waitUntil([] {
        network().genDataEvents(0);
        return network().genDataEvents(1) == 1;
    }));
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_DATA, 1, gv::DEFAULT_NETWORK_MAX_MESSAGE, 0}}));
    std::string received;
    EXPECT_EQ(network().receiveMessage(1, received), 1);
    EXPECT_TRUE(received == sent);
}

// A peer that does not read makes the socket refuse data; the rest waits in order, bounded.
TEST_F(NetworkFixture, OutputThePeerCannotTakeYetIsQueuedAndSentInOrder) {
    // Each payload is its number followed by 65000 letters. For n = 0 that is 65001 + 4 = 65005
    // bytes on the wire, and even n = 999 gives 65007, within the 65536 limit.
    startWith("network_max_message:65536,");
    network().setMaxSockets(2);
    const int port = listenOnFreePort();
    ASSERT_EQ(network().connect("127.0.0.1", std::to_string(port)), 0);
    ASSERT_TRUE(waitUntil([] { return network().accept() == 1; }));

    auto payloadNumber = [](int n) {
        return std::to_string(n) + std::string(65000, static_cast<char>('a' + n % 26));
    };
    int accepted = 0;
    bool queued = false;
    const int attempts = 1000;
    // Sending continues until a message is refused or 1000 have gone out. queued records whether
    // any output ever waited unsent, and the refusal must come before 1000, which shows that the
    // waiting output is bounded.
    while (accepted < attempts && network().sendMessage(0, payloadNumber(accepted)) == 0) {
        queued |= network().getUnsentBytes(0) > 0;
        accepted++;
    }
    EXPECT_TRUE(queued);
    EXPECT_LT(accepted, attempts);
    EXPECT_TRUE(logMentions("bytes still unsent, message refused."));

    int received = 0;
    std::string payload;
    // Draining polls the sending side and reads every available message at index 1. Each payload
    // is compared with its number, so any reordering or loss fails the test.
    EXPECT_TRUE(waitUntil([&] {
        network().genDataEvents(0);
        while (received < accepted && network().receiveMessage(1, payload) == 1) {
            EXPECT_EQ(payload, payloadNumber(received));
            received++;
        }
        return received == accepted;
    })) << "accepted "
        << accepted << " received " << received << " unsent " << network().getUnsentBytes(0) << " waiting "
        << network().isData(1);
    // Once everything has been received, no queued output remains on the sending connection.
    EXPECT_EQ(network().getUnsentBytes(0), 0);
}

} // namespace
