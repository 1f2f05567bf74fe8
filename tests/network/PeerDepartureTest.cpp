// Peers that leave, seen by a game running the real loop: which events the game gets, in which
// frame, and what the peer receives of the output sent to it before it left.

#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "tests/network/NetworkTestSupport.h"
#include "tests/support/GameRun.h"

namespace {

using namespace nettest;

// The frame in which the peer leaves, and how many frames the game runs after it.
constexpr int LEAVING_FRAME = 3;
constexpr int FRAMES_AFTER = 8;
const std::string WELCOME = "welcome";

// Calls `onStep` with the frame number at every step; ends the game after `lastFrame`.
class StepHook : public gv::Object {
public:
    StepHook(int lastFrame, std::function<void(int)> onStep)
        : lastFrame_(lastFrame), onStep_(std::move(onStep)) {
        registerInterest(gv::STEP_EVENT);
    }

    int eventHandler(const gv::Event* event) override {
        const int frame = static_cast<const gv::EventStep*>(event)->getStepCount();
        onStep_(frame);
        if (frame >= lastFrame_) {
            gv::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

private:
    int lastFrame_;
    std::function<void(int)> onStep_;
};

struct Seen {
    int label;
    int bytes;
    int frame;
};

// A game's side of a connection as a game writes it: greets a new peer, reads and answers every
// message, and records every event with the frame it came in.
class Host : public gv::Object {
public:
    explicit Host(std::vector<Seen>* seen) : seen_(seen) { registerInterest(gv::NETWORK_EVENT); }

    int eventHandler(const gv::Event* event) override {
        const auto& network = *static_cast<const gv::EventNetwork*>(event);
        const int index = network.getSocketIndex();
        seen_->push_back(
            {network.getLabel(), network.getBytes(), gv::GameManager::getInstance().getStepCount()});
        gv::NetworkManager& manager = gv::NetworkManager::getInstance();
        std::string payload;
        if (network.getLabel() == gv::NETWORK_ACCEPT) {
            manager.sendMessage(index, WELCOME);
        } else if (network.getLabel() == gv::NETWORK_DATA && manager.receiveMessage(index, payload) == 1) {
            manager.sendMessage(index, "got " + payload);
        }
        return 1;
    }

private:
    std::vector<Seen>* seen_;
};

// What a case expects: the events after the accept, each within two frames of the peer leaving,
// and what the peer has received once the game has run on.
struct Departure {
    const char* name;
    bool keepHalfClosed;
    std::string sentBeforeLeaving;
    // Finishes sending and goes on reading, instead of closing.
    bool halfClose;
    std::vector<std::pair<int, int>> events; // label, bytes
    std::string peerReceives;
    // The peer has seen the end of the game's stream, in order (not reset).
    bool peerSeesEnd;
    const char* logLine;
};

class PeerDeparture : public gvtest::GameRun, public ::testing::WithParamInterface<Departure> {
protected:
    void TearDown() override {
        peer.reset();
        gvtest::GameRun::TearDown();
    }

    // Plays one departure and checks it; prints its row of the departures table.
    void play(const Departure& d) {
        ASSERT_EQ(startGame(std::string("networking:true, frame_time:10, headless:true, network_port:0,") +
                                "network_keep_half_closed:" + (d.keepHalfClosed ? "true," : "false,"),
                            1),
                  0);
        gv::NetworkManager& network = gv::NetworkManager::getInstance();
        ASSERT_EQ(network.listen(), 0);
        std::vector<Seen> seen;
        new Host(&seen);
        peer = std::make_unique<Peer>(network.getListeningPort());
        std::string received;
        new StepHook(LEAVING_FRAME + FRAMES_AFTER, [&](int frame) {
            if (frame != LEAVING_FRAME) {
                return;
            }
            if (!d.halfClose) {
                // Read first: a socket closed with input unread is reset rather than closed.
                received = peer->receive(framed(WELCOME).size());
            }
            if (!d.sentBeforeLeaving.empty()) {
                peer->send(d.sentBeforeLeaving);
            }
            if (d.halfClose) {
                peer->finishSending();
            } else {
                peer->close();
            }
        });
        game().run();
        if (d.halfClose) {
            received = peer->receive(d.peerReceives.size());
            EXPECT_TRUE(waitUntil([&] { return peer->hasHungUp(); }, 200) == d.peerSeesEnd);
            EXPECT_FALSE(peer->wasReset());
        }

        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].label, gv::NETWORK_ACCEPT);
        std::vector<std::pair<int, int>> events;
        std::string frames;
        for (std::size_t i = 1; i < seen.size(); i++) {
            events.emplace_back(seen[i].label, seen[i].bytes);
            EXPECT_GE(seen[i].frame, LEAVING_FRAME);
            EXPECT_LE(seen[i].frame, LEAVING_FRAME + 2) << "event " << i << " came late";
            frames += " " + std::to_string(seen[i].frame - LEAVING_FRAME);
        }
        EXPECT_EQ(events, d.events);
        const bool closed = !d.events.empty() && d.events.back().first == gv::NETWORK_CLOSE;
        EXPECT_EQ(network.getNumConnections(), closed ? 0 : 1);
        EXPECT_TRUE(received == d.peerReceives) << received.size() << " bytes received";
        if (d.logLine != nullptr) {
            EXPECT_EQ(countLines(d.logLine), 1) << d.logLine;
        }
        std::printf("[departure] %-26s %-6s events:", d.name, d.keepHalfClosed ? "kept" : "closed");
        for (const auto& event : events) {
            std::printf(" %s", event.first == gv::NETWORK_DATA ? "data" : "close");
        }
        std::printf(" | frames after leaving:%s\n", frames.c_str());
    }

    std::unique_ptr<Peer> peer;
};

const std::string REQUEST = framed("request");
const std::string PARTIAL = prefix(100) + "0123456789";
const std::string GREETING = framed(WELCOME);
const std::string GREETING_AND_REPLY = GREETING + framed("got request");
const char* const ENDS_MID_MESSAGE = "closed by peer in the middle of a message, 14 bytes dropped.";
const std::pair<int, int> DATA{gv::NETWORK_DATA, static_cast<int>(REQUEST.size())};
const std::pair<int, int> CLOSE{gv::NETWORK_CLOSE, 0};

TEST_P(PeerDeparture, IsAnnouncedAsItsModeSays) { play(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Departures, PeerDeparture,
    ::testing::Values(
        Departure{"nothing sent", false, "", false, {CLOSE}, GREETING, true, "Connection 0 closed by peer."},
        Departure{"after a complete message", false, REQUEST, false, {DATA, CLOSE}, GREETING, true, nullptr},
        Departure{
            "in the middle of a message", false, PARTIAL, false, {CLOSE}, GREETING, true, ENDS_MID_MESSAGE},
        Departure{"half-close, still reading",
                  false,
                  REQUEST,
                  true,
                  {DATA, CLOSE},
                  GREETING_AND_REPLY,
                  true,
                  nullptr},
        // Kept: a peer that has closed is noticed only once it is sent to, or not at all.
        Departure{"nothing sent", true, "", false, {}, GREETING, true, nullptr},
        Departure{"after a complete message", true, REQUEST, false, {DATA, CLOSE}, GREETING, true, nullptr},
        Departure{
            "in the middle of a message", true, PARTIAL, false, {CLOSE}, GREETING, true, ENDS_MID_MESSAGE},
        Departure{
            "half-close, still reading", true, REQUEST, true, {DATA}, GREETING_AND_REPLY, false, nullptr}),
    [](const ::testing::TestParamInfo<Departure>& info) {
        std::string name = std::string(info.param.keepHalfClosed ? "Kept_" : "Closed_") + info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
