#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

    // The child's whole life: listens on a free port, tells the parent which through `portPipe`,
    // plays, and gives its verdict as exit status (0 when it saw the connector's move and showed
    // it), never returning into the test framework.
    [[noreturn]] void runListener(int portPipe) {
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
        const Sight sight = play(gv::Keyboard::D, CONNECTOR_END);
        const bool walked = localPosition() == LISTENER_END;
        game().shutDown();
        _exit(sight.seenAt > 0 && sight.shown == '2' && walked ? 0 : 1);
    }
};

TEST_F(NetPieces, EachProgramMovesItsOwnPieceAndSeesTheOthers) {
    int portPipe[2];
    ASSERT_EQ(pipe(portPipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(portPipe[0]);
        runListener(portPipe[1]);
    }
    close(portPipe[1]);
    int port = 0;
    const bool told = read(portPipe[0], &port, sizeof port) == sizeof port;
    close(portPipe[0]);
    int status = 0;
    if (!told || port <= 0) {
        waitpid(child, &status, 0);
        FAIL() << "the listener did not start; exit status " << status;
    }

    ASSERT_TRUE(startSide(false, std::to_string(port)));
    const Sight sight = play(gv::Keyboard::S, LISTENER_END);
    EXPECT_EQ(localPosition(), CONNECTOR_END);
    game().shutDown();
    ASSERT_EQ(waitpid(child, &status, 0), child);

    EXPECT_GT(sight.seenAt, 0);
    EXPECT_EQ(sight.shown, '1');
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the listener did not see this side's move; status " << status;
}

} // namespace
