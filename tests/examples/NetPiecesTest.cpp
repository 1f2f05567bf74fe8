#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "examples/net-pieces/netPieces.h"
#include "tests/examples/exampleTestSupport.h"

namespace {

// Each side walks its piece two cells and plays on until it sees the other side's piece where
// the other walked it. Both run the example's own code, each in a process of its own (the
// engine's managers are one per process): a child process listens, this one connects.
const gv::Vector LISTENER_END = LISTENER_START + gv::Vector(2, 0);
const gv::Vector CONNECTOR_END = CONNECTOR_START + gv::Vector(0, 2);
const int FRAME_LIMIT = 400;
// Frames a side plays on after it has seen the other's move, so that the other sees its move too.
const int LINGER_FRAMES = 20;

class NetPieces : public extest::ExampleRun {
protected:
    // Real time, since the other side is a real process, and a short frame.
    bool startSide(bool listener, const std::string& port) {
        return startExample("net-pieces", "frame_time:10,", true) &&
               setUpNetPieces(listener, "127.0.0.1", port) == 0;
    }

    struct Sight {
        int seenAt = 0; // the frame in which the remote piece was first where it was walked to
        char shown = 0; // what the screen showed there two frames later
    };

    // Walks the local piece two cells with `key` and plays until the remote piece has stood at
    // `remoteEnd` and the local piece at its end for a while.
    static Sight play(gv::Keyboard::KeyCode key, gv::Vector remoteEnd) {
        auto* script = new extest::Script(FRAME_LIMIT);
        script->press(5, key);
        script->hold(20, key, 2);
        Sight sight;
        script->onFrame = [&sight, remoteEnd](int frame) {
            if (sight.seenAt == 0 && remotePosition() == remoteEnd) {
                sight.seenAt = frame;
            }
            if (sight.seenAt > 0 && frame == sight.seenAt + 2) {
                sight.shown = cellAt(remoteEnd);
            }
            return sight.seenAt > 0 && frame > std::max(sight.seenAt, 22) + LINGER_FRAMES;
        };
        game().run();
        return sight;
    }

    static gv::Vector localPosition() { return extest::objectsOfType("Piece").front()->getPosition(); }
    static gv::Vector remotePosition() { return extest::objectsOfType("RemotePiece").front()->getPosition(); }
    static char cellAt(gv::Vector position) {
        return cell(static_cast<int>(position.getX()), static_cast<int>(position.getY()));
    }

    // Forks the listener: the child listens on a free port, tells this process which, plays
    // `playSide` and gives its verdict (the exit status playSide returns) without ever returning
    // into the test framework. Returns the port, or 0 when the listener did not start.
    int forkListener(const std::function<int()>& playSide) {
        int portPipe[2];
        if (pipe(portPipe) != 0) {
            return 0;
        }
        child_ = fork();
        if (child_ == 0) {
            close(portPipe[0]);
            runListener(portPipe[1], playSide);
        }
        close(portPipe[1]);
        int port = 0;
        const bool told = child_ > 0 && read(portPipe[0], &port, sizeof port) == sizeof port;
        close(portPipe[0]);
        return told ? port : 0;
    }

    // The listener's exit status, once it has ended.
    int listenerStatus() {
        int status = 0;
        if (child_ <= 0 || waitpid(child_, &status, 0) != child_ || !WIFEXITED(status)) {
            return -1;
        }
        return WEXITSTATUS(status);
    }

private:
    [[noreturn]] void runListener(int portPipe, const std::function<int()>& playSide) {
        gvtest::TempFile log;
        setenv("GRAVLEN_LOG", log.path().c_str(), 1);
        int port = 0;
        if (startSide(true, "0")) {
            port = gv::NetworkManager::getInstance().getListeningPort();
        }
        const bool told = write(portPipe, &port, sizeof port) == sizeof port;
        close(portPipe);
        if (port <= 0 || !told) {
            _exit(2);
        }
        const int verdict = playSide();
        game().shutDown();
        _exit(verdict);
    }

    pid_t child_ = -1;
};

TEST_F(NetPieces, EachProgramMovesItsOwnPieceAndSeesTheOthers) {
    // The listener's verdict: 0 when it saw the connector's move, showed it, and walked itself.
    const int port = forkListener([] {
        const Sight sight = play(gv::Keyboard::D, CONNECTOR_END);
        const bool walked = localPosition() == LISTENER_END;
        return sight.seenAt > 0 && sight.shown == '2' && walked ? 0 : 1;
    });
    if (port <= 0) {
        FAIL() << "the listener did not start; exit status " << listenerStatus();
    }

    ASSERT_TRUE(startSide(false, std::to_string(port)));
    const Sight sight = play(gv::Keyboard::S, LISTENER_END);
    EXPECT_EQ(localPosition(), CONNECTOR_END);
    game().shutDown();

    EXPECT_GT(sight.seenAt, 0);
    EXPECT_EQ(sight.shown, '1');
    EXPECT_EQ(listenerStatus(), 0) << "the listener did not see this side's move";
}

// The connector plays a little and quits, as its player pressing Q does. The listener is told
// through a pipe right after the connector has stopped, and counts the frames until its copy of
// the connector's piece disappears, which the example does on the close event.
TEST_F(NetPieces, AProgramThatQuitsIsAnnouncedToTheOtherWithinAFrameOrTwo) {
    constexpr int NEVER = 100;
    int quitPipe[2];
    ASSERT_EQ(pipe(quitPipe), 0);
    ASSERT_EQ(fcntl(quitPipe[0], F_SETFL, O_NONBLOCK), 0);
    // The listener's verdict: the frames from learning of the quit to the piece's disappearance,
    // counted from the frame in which the quit was learnt; NEVER when it did not disappear.
    const int port = forkListener([&quitPipe] {
        close(quitPipe[1]);
        int quitAt = -1;
        int goneAt = -1;
        auto* script = new extest::Script(FRAME_LIMIT);
        script->onFrame = [&](int frame) {
            char note = 0;
            if (quitAt < 0 && read(quitPipe[0], &note, 1) == 1) {
                quitAt = frame;
            }
            if (goneAt < 0 && !extest::objectsOfType("RemotePiece").front()->isVisible()) {
                goneAt = frame;
            }
            return quitAt >= 0 && goneAt >= 0;
        };
        game().run();
        return goneAt >= 0 && quitAt >= 0 ? std::max(goneAt - quitAt, 0) : NEVER;
    });
    close(quitPipe[0]);
    ASSERT_GT(port, 0) << "the listener did not start; exit status " << listenerStatus();

    ASSERT_TRUE(startSide(false, std::to_string(port)));
    auto* script = new extest::Script(FRAME_LIMIT);
    script->press(5, gv::Keyboard::S);
    script->press(30, gv::Keyboard::Q);
    game().run();
    EXPECT_LT(script->getFrame(), FRAME_LIMIT) << "Q did not end the game";
    game().shutDown();
    EXPECT_EQ(write(quitPipe[1], "q", 1), 1);
    close(quitPipe[1]);

    const int frames = listenerStatus();
    std::printf("[departure] net-pieces listener saw the connector leave %d frame(s) after it quit\n",
                frames);
    EXPECT_LE(frames, 2) << "the listener saw the connector leave too late, or never";
    EXPECT_GE(frames, 0);
}

} // namespace
