// A stop signal at any moment of the terminal back end's start-up or shut-down: the scene program is
// started on a pseudo-terminal of its own many times and sent SIGTERM at moments spread over its
// start-up, and over its shut-down after Q; each time the terminal must be given back as it was
// found: the same line modes, and every mode the program turned on turned off again afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// The last text of the scene program's first frame that reaches the terminal in one piece (the
// bottom-right corner is written around a wrap mode change).
const char* const FIRST_FRAME_END = "mouse: none";

// A mode the back end sets in an xterm-256color terminal, as set and as reset.
struct TerminalMode {
    const char* name;
    const char* on;
    const char* off;
};

const TerminalMode MODES[] = {
    {"alternate screen", "\033[?1049h", "\033[?1049l"},  {"hidden cursor", "\033[?25l", "\033[?25h"},
    {"keypad cursor keys", "\033[?1h", "\033[?1l"},      {"keypad application", "\033=", "\033>"},
    {"mouse buttons", "\033[?1000h", "\033[?1000l"},     {"mouse motion", "\033[?1003h", "\033[?1003l"},
    {"SGR mouse reports", "\033[?1006h", "\033[?1006l"},
};

// One run of the scene program on a pseudo-terminal.
struct PtyRun {
    std::string output;
    int status = 0;
    termios before{};
    termios after{};
};

// What a stop signal's delay is counted from: the start, the first bytes the program writes (the
// terminal being set up), or the Q that ends it, typed once the first frame is drawn.
enum class From { START, FIRST_OUTPUT, QUIT };
const char* const FROM_NAMES[] = {"the start", "the first output", "Q"};

// When the stop signal is sent; none when `delay` is negative.
struct Moment {
    From from;
    microseconds delay;
};

// The modes the output leaves on: turned on and never turned off after the last time.
std::string modesLeftOn(const std::string& output) {
    std::string left;
    for (const TerminalMode& mode : MODES) {
        const std::size_t on = output.rfind(mode.on);
        const std::size_t off = output.rfind(mode.off);
        if (on != std::string::npos && (off == std::string::npos || off < on)) {
            left += std::string(left.empty() ? "" : ", ") + mode.name;
        }
    }
    return left;
}

bool sameLineModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Adds to `output` what the program wrote within `waitMilliseconds`; false when it wrote nothing.
bool readOutput(int master, std::string& output, int waitMilliseconds) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, waitMilliseconds) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    output.append(buffer, static_cast<std::size_t>(got));
    return true;
}

class SceneOnPty {
public:
    // The program's log goes to `directory`.
    explicit SceneOnPty(const std::string& directory) {
        environment_ = {"TERM=xterm-256color", "LANG=C.UTF-8", "GRAVLEN_LOG=" + directory + "/log.txt",
                        "ASAN_OPTIONS=detect_leaks=0"};
    }

    // Starts the scene program, signals it at `moment`, and collects everything until it ends.
    PtyRun run(const Moment& moment) {
        PtyRun result;
        int master = -1;
        int slave = -1;
        winsize size{24, 80, 0, 0};
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
            ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
            return result;
        }
        tcgetattr(slave, &result.before);
        std::vector<char*> environment;
        for (std::string& entry : environment_) {
            environment.push_back(entry.data());
        }
        environment.push_back(nullptr);
        char* const arguments[] = {const_cast<char*>(GV_TERMINAL_SCENE), nullptr};
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            close(master);
            setsid();
            dup2(slave, STDIN_FILENO);
            dup2(slave, STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execve(arguments[0], arguments, environment.data());
            _exit(127);
        }
        collect(pid, master, start, moment, result);
        tcgetattr(slave, &result.after);
        close(master);
        close(slave);
        return result;
    }

    // How long the program takes to draw its first frame.
    microseconds timeToFirstFrame() {
        return run(Moment{From::QUIT, microseconds(-1)}).status == 0 ? firstFrame_ : microseconds(0);
    }

private:
    // Reads the output, quits and signals as `moment` says, until the program has ended and its
    // last output is read. The pseudo-terminal stays open on our side, to read its modes after.
    void collect(pid_t pid, int master, Clock::time_point start, const Moment& moment, PtyRun& result) {
        std::string& output = result.output;
        bool signalled = false;
        bool framed = false;
        Clock::time_point counted[] = {start, Clock::time_point(), Clock::time_point()};
        const Clock::time_point giveUp = start + std::chrono::seconds(20);
        while (waitpid(pid, &result.status, WNOHANG) == 0) {
            readOutput(master, output, 1);
            const Clock::time_point now = Clock::now();
            Clock::time_point& firstOutput = counted[static_cast<int>(From::FIRST_OUTPUT)];
            if (firstOutput == Clock::time_point() && !output.empty()) {
                firstOutput = now;
            }
            if (!framed && output.find(FIRST_FRAME_END) != std::string::npos) {
                framed = true;
                firstFrame_ = std::chrono::duration_cast<microseconds>(now - start);
                if (moment.from == From::QUIT && write(master, "q", 1) == 1) {
                    counted[static_cast<int>(From::QUIT)] = now;
                }
            }
            const Clock::time_point from = counted[static_cast<int>(moment.from)];
            if (!signalled && moment.delay.count() >= 0 && from != Clock::time_point() &&
                now - from >= moment.delay) {
                kill(pid, SIGTERM);
                signalled = true;
            }
            if (now >= giveUp) {
                ADD_FAILURE() << "the scene program did not end";
                kill(pid, SIGKILL);
                waitpid(pid, &result.status, 0);
                break;
            }
        }
        while (readOutput(master, output, 0)) {
        }
    }

    std::vector<std::string> environment_;
    microseconds firstFrame_{0};
};

// Runs whose stop signal comes within `span` of a moment, at moments spread evenly over it.
struct MomentGroup {
    From from;
    int runs;
    microseconds span; // none: the time the first frame took, and a little more
};

const MomentGroup GROUPS[] = {
    {From::START, 60, microseconds(0)},
    // Right after the terminal library starts writing, while input and colours are being set up.
    {From::FIRST_OUTPUT, 40, microseconds(3000)},
    {From::QUIT, 20, microseconds(40000)},
};

TEST(TerminalStopSignalTest, TerminalIsGivenBackWhateverMomentTheStopSignalComes) {
    gvtest::TempDir folder;
    SceneOnPty scene(folder.path());
    const microseconds startUp = scene.timeToFirstFrame();
    ASSERT_GT(startUp.count(), 0) << "the scene program did not start and quit";

    // Each moment is jittered within its slot; the seed is printed to repeat a failure.
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::vector<Moment> moments;
    for (const MomentGroup& group : GROUPS) {
        const double span =
            static_cast<double>(group.span.count() > 0 ? group.span.count() : startUp.count() * 6 / 5);
        const double slot = span / group.runs;
        for (int i = 0; i < group.runs; i++) {
            const double jitter = std::uniform_real_distribution<double>(0.0, slot)(random);
            moments.push_back(Moment{group.from, microseconds(static_cast<long>(slot * i + jitter))});
        }
    }
    int broken = 0;
    for (const Moment& moment : moments) {
        const PtyRun run = scene.run(moment);
        const std::string leftOn = modesLeftOn(run.output);
        const bool sameModes = sameLineModes(run.before, run.after);
        const bool stopped = (WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) ||
                             (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
        if (!leftOn.empty() || !sameModes || !stopped) {
            broken++;
            const std::size_t tail = std::min<std::size_t>(80, run.output.size());
            ADD_FAILURE() << "SIGTERM " << moment.delay.count() << " us after "
                          << FROM_NAMES[static_cast<int>(moment.from)] << " (seed " << seed << "): status "
                          << run.status << ", left on: " << leftOn
                          << (sameModes ? "" : ", line modes changed") << "; the output ends "
                          << ::testing::PrintToString(run.output.substr(run.output.size() - tail));
        }
    }
    std::printf("first frame after %ld us; %zu runs signalled, %d left a broken terminal\n",
                static_cast<long>(startUp.count()), moments.size(), broken);
}

} // namespace
