#include <cstdlib>
#include <fstream>

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "tests/network/NetworkTestSupport.h"

namespace {

using namespace nettest;
using Records = std::vector<NetworkRecord>;

// Ends the game once `done` says so, or after a frame limit so that a fault cannot hang the test.
class Stopper : public gv::Object {
public:
    explicit Stopper(std::function<bool()> done) : done_(std::move(done)) {
        gv::GameManager::getInstance().registerInterest(this, gv::STEP_EVENT);
    }
    ~Stopper() override { gv::GameManager::getInstance().unregisterInterest(this, gv::STEP_EVENT); }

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

// Runs the real game manager with a configuration file of the test's own.
class GameLoopNetwork : public ::testing::Test {
protected:
    void startGame(const std::string& settings) {
        configPath_ = log.path() + ".cfg";
        std::ofstream(configPath_) << settings << "\n";
        setenv("GRAVLEN_CONFIG", configPath_.c_str(), 1);
        setenv("GRAVLEN_LOG", log.path().c_str(), 1);
        gv::LogManager::getInstance().setLogLevel(1);
        gv::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(gv::GameManager::getInstance().startUp(), 0);
    }

    void TearDown() override {
        if (gv::GameManager::getInstance().isStarted()) {
            gv::GameManager::getInstance().shutDown();
        }
        unsetenv("GRAVLEN_CONFIG");
        unsetenv("GRAVLEN_LOG");
        gv::LogManager::getInstance().setLogLevel(0);
        gv::LogManager::getInstance().setFlush(false);
        gv::NetworkManager::getInstance().setMaxSockets(1);
        gv::Config::getInstance().resetToDefaults();
        std::remove(configPath_.c_str());
        std::remove(log.path().c_str());
    }

    static gv::NetworkManager& network() { return gv::NetworkManager::getInstance(); }

    LogCapture log;

private:
    std::string configPath_;
};

TEST_F(GameLoopNetwork, LoopAcceptsAndAnnouncesMessagesAndShutDownClosesConnections) {
    startGame("networking:true, frame_time:10, headless:true, network_port:0,");
    ASSERT_TRUE(network().isStarted());
    ASSERT_EQ(network().listen(), 0);
    Recorder recorder;
    std::string payload;
    recorder.onNetwork = [&payload](const gv::EventNetwork& event) {
        if (event.getLabel() == gv::NETWORK_DATA) {
            network().receiveMessage(event.getSocketIndex(), payload);
        }
    };
    Peer peer(network().getListeningPort());
    peer.send(framed("hello"));
    Stopper stopper([&payload] { return !payload.empty(); });

    gv::GameManager::getInstance().run();
    EXPECT_EQ(payload, "hello");
    EXPECT_EQ(recorder.events, (Records{{gv::NETWORK_ACCEPT, 0, 0, 0}, {gv::NETWORK_DATA, 0, 9, 0}}));

    gv::GameManager::getInstance().shutDown();
    EXPECT_FALSE(network().isStarted());
    EXPECT_EQ(recorder.events.back(), (NetworkRecord{gv::NETWORK_CLOSE, 0, 0, 0}));
    EXPECT_TRUE(waitUntil([&] { return peer.hasHungUp(); }));
    EXPECT_TRUE(log.contains("Network manager started."));
    EXPECT_TRUE(log.contains("Network manager stopped"));
    EXPECT_FALSE(log.contains("Residual network data."));
}

TEST_F(GameLoopNetwork, UnreadMessageIsAnnouncedUntilAFifthOfTheFrameHasPassed) {
    startGame("networking:true, frame_time:10, headless:true, network_port:0,");
    ASSERT_EQ(network().listen(), 0);
    Recorder recorder; // never reads, so the message stays and keeps being announced
    Peer peer(network().getListeningPort());
    peer.send(framed("unread"));
    Stopper stopper([&recorder] { return recorder.events.size() > 1; });

    gv::GameManager::getInstance().run();
    ASSERT_GT(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], (NetworkRecord{gv::NETWORK_DATA, 0, 10, 0}));
    EXPECT_TRUE(log.contains("GameManager::run(): Warning! Residual network data."));
}

TEST_F(GameLoopNetwork, NetworkingOffLeavesTheNetworkManagerAlone) {
    startGame("networking:false, frame_time:1, headless:true,");
    EXPECT_FALSE(network().isStarted());
    Stopper stopper([] { return true; });
    gv::GameManager::getInstance().run();
    gv::GameManager::getInstance().shutDown();
    EXPECT_FALSE(network().isStarted());
    EXPECT_FALSE(log.contains("Network manager"));
    EXPECT_FALSE(log.contains("NetworkManager"));
}

} // namespace
