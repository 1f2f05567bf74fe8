#include <memory>

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "tests/network/NetworkTestSupport.h"
#include "tests/support/FakeTime.h"
#include "tests/support/GameRun.h"

namespace {

using namespace nettest;
using Records = std::vector<NetworkRecord>;

// Ends the game once `done` says so, or after a frame limit so that a fault cannot hang the test.
// Made with new, like every game object: the world deletes it when it stops.
class Stopper : public gv::Object {
public:
    explicit Stopper(std::function<bool()> done) : done_(std::move(done)) {
        registerInterest(gv::STEP_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        const int step = static_cast<const gv::EventStep*>(event)->getStepCount();
        if (done_() || step >= FRAME_LIMIT) {
            gv::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

private:
    static constexpr int FRAME_LIMIT = 300;
    std::function<bool()> done_;
};

// Runs the real game manager, with networking as configured, over real loopback sockets.
class GameLoopNetwork : public gvtest::GameRun {
protected:
    void startGame(const std::string& settings) { ASSERT_EQ(gvtest::GameRun::startGame(settings, 1), 0); }

    void TearDown() override {
        peer.reset();
        gvtest::GameRun::TearDown();
        network().setMaxSockets(1);
    }

    static gv::NetworkManager& network() { return gv::NetworkManager::getInstance(); }

    // A headless networked game with a peer connected whose 10-byte message waits unread.
    void startWithUnreadMessage() {
        startGame("networking:true, frame_time:10, headless:true, network_port:0,");
        ASSERT_EQ(network().listen(), 0);
        peer = std::make_unique<Peer>(network().getListeningPort());
        ASSERT_TRUE(waitUntil([] { return gv::NetworkManager::getInstance().accept() == 0; }));
        peer->send(framed("unread"));
        ASSERT_TRUE(waitUntil([] { return gv::NetworkManager::getInstance().isData(0) == 10; }));
    }

    gvtest::FakeTime time;
    std::unique_ptr<Peer> peer;
};

TEST_F(GameLoopNetwork, LoopAcceptsAndAnnouncesMessagesAndShutDownDropsConnections) {
    startGame("networking:true, frame_time:10, headless:true, network_port:0,");
    ASSERT_TRUE(network().isStarted());
    ASSERT_EQ(network().listen(), 0);
    Records records;
    std::string payload;
    auto* recorder = new Recorder(&records);
    recorder->onNetwork = [&payload](const gv::EventNetwork& event) {
        if (event.getLabel() == gv::NETWORK_DATA) {
            gv::NetworkManager::getInstance().receiveMessage(event.getSocketIndex(), payload);
        }
    };
    Peer peer(network().getListeningPort());
    peer.send(framed("hello"));
    new Stopper([&payload] { return !payload.empty(); });

    game().run();
    EXPECT_EQ(payload, "hello");
    EXPECT_EQ(records, (Records{{gv::NETWORK_ACCEPT, 0, 0, 0}, {gv::NETWORK_DATA, 0, 9, 0}}));

    // The world, and with it every object, is gone before the connections close.
    game().shutDown();
    EXPECT_FALSE(network().isStarted());
    EXPECT_EQ(network().getNumConnections(), 0);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(waitUntil([&] { return peer.hasHungUp(); }));
    EXPECT_EQ(countLines("Network manager started."), 1);
    EXPECT_EQ(countLines("Network manager stopped"), 1);
    EXPECT_EQ(countLines("Residual network data."), 0);
}

// A handler that never reads keeps its message announced; each announcement here costs 500 us
// of a 10 ms frame, so the fifth of the frame (2000 us) is used up after four sweeps.
TEST_F(GameLoopNetwork, UnreadMessageIsAnnouncedUntilAFifthOfTheFrameHasPassed) {
    ASSERT_NO_FATAL_FAILURE(startWithUnreadMessage());

    Records records;
    auto* recorder = new Recorder(&records);
    recorder->onNetwork = [this](const gv::EventNetwork&) { time.now += 500; };
    new Stopper([] { return true; });
    gv::TimeSource::install(&time);
    game().run();

    EXPECT_EQ(records, Records(4, {gv::NETWORK_DATA, 0, 10, 0}));
    EXPECT_EQ(countLines("GameManager::run(): Warning! Residual network data."), 1);
}

TEST_F(GameLoopNetwork, ResidualDataIsReportedAtMostOnceASecondWithACount) {
    ASSERT_NO_FATAL_FAILURE(startWithUnreadMessage());

    auto* recorder = new Recorder();
    recorder->onNetwork = [this](const gv::EventNetwork&) { time.now += 500; };
    // Every frame leaves the message unread; 150 frames of 10 ms make one and a half seconds.
    new Stopper([] { return gv::GameManager::getInstance().getStepCount() >= 149; });
    gv::TimeSource::install(&time);
    game().run();

    std::vector<int> counts;
    for (const std::string& line : logLines()) {
        int count = 0;
        const std::size_t at = line.find("GameManager::run(): Warning! Residual network data.");
        if (at != std::string::npos) {
            EXPECT_EQ(std::sscanf(line.c_str() + at, "GameManager::run(): Warning! Residual network data. Frames "
                                                     "left with data unread: %d.", &count), 1) << line;
            counts.push_back(count);
        }
    }
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], 1);
    EXPECT_GE(counts[1], 99);
    EXPECT_LE(counts[1], 101);
}

TEST_F(GameLoopNetwork, NetworkingOffLeavesTheNetworkManagerAlone) {
    startGame("networking:false, frame_time:1, headless:true,");
    EXPECT_FALSE(network().isStarted());
    new Stopper([] { return true; });
    game().run();
    game().shutDown();
    EXPECT_FALSE(network().isStarted());
    EXPECT_EQ(countLines("Network manager"), 0);
    EXPECT_EQ(countLines("NetworkManager"), 0);
}

} // namespace
