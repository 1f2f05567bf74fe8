#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/waitUntil.h"

namespace gvtest {

// A terminal for tests: a private tmux server (its own socket, no configuration file) with one
// detached session of a given size running a shell command. The server is killed at the end.
class TmuxSession {
public:
    TmuxSession() {
        char directory[] = "/tmp/gravlen-tmux-XXXXXX";
        directory_ = mkdtemp(directory) ? directory : "/tmp";
        socket_ = directory_ + "/socket";
    }
    ~TmuxSession() {
        tmux({"kill-server"});
        std::system(("rm -rf '" + directory_ + "'").c_str());
    }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // A folder that lives as long as the session, for files the command writes.
    const std::string& directory() const { return directory_; }

    // Starts `command` under `sh -c` in a `columns` by `rows` terminal of type `terminalType`.
    bool start(const std::string& command, int columns = 80, int rows = 24,
               const std::string& terminalType = "tmux-256color") {
        return tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(columns), "-y",
                     std::to_string(rows), "env", "TERM=" + terminalType, "sh", "-c", command});
    }

    // What the terminal shows, one line per row; with the colour sequences when `escapes`.
    std::string capture(bool escapes = false) {
        std::string output;
        std::vector<std::string> arguments = {"capture-pane", "-p"};
        if (escapes) {
            arguments.push_back("-e");
        }
        tmux(arguments, &output);
        return output;
    }
    // The value of a tmux format for the pane, such as "#{cursor_flag}".
    std::string format(const std::string& text) {
        std::string output;
        tmux({"display-message", "-p", text}, &output);
        return output.empty() ? output : output.substr(0, output.size() - 1);
    }
    // Keys as tmux names them ("q", "Up", "C-c"); with `literal`, the characters themselves.
    bool sendKeys(const std::string& keys, bool literal = false) {
        return literal ? tmux({"send-keys", "-l", keys}) : tmux({"send-keys", keys});
    }
    bool resize(int columns, int rows) {
        return tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
    }

    // Waits up to `seconds` for the screen to satisfy `shows`; true when it did.
    bool waitFor(const std::function<bool(const std::string&)>& shows, double seconds = 10.0) {
        const std::chrono::duration<double> wait(seconds);
        return waitUntil([&] { return shows(capture()); },
                         deadlineIn(std::chrono::duration_cast<std::chrono::milliseconds>(wait)));
    }
    bool waitForText(const std::string& text, double seconds = 10.0) {
        return waitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; },
                       seconds);
    }

private:
    bool tmux(const std::vector<std::string>& arguments, std::string* output = nullptr) {
        // Not nested in a tmux the tests themselves may run in.
        std::vector<std::string> command = {"env", "-u", "TMUX", "tmux", "-u", "-S", socket_};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return run(command, output);
    }

    // Runs `command` to its end; true when it exits with status 0. Without `output` it writes
    // nowhere, so that a tmux server it starts keeps no pipe of ours (or of the test runner's) open.
    static bool run(const std::vector<std::string>& command, std::string* output) {
        ProcessSetup setup{command};
        if (output == nullptr) {
            setup.outputFile = setup.errorFile = "/dev/null";
        }
        const CommandRun result = runToEnd(setup);
        if (output != nullptr) {
            *output = result.output;
        }
        return result.exitCode == 0;
    }

    std::string directory_;
    std::string socket_;
};

} // namespace gvtest
