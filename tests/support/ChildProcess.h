#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/waitUntil.h"

extern char** environ;

namespace gvtest {

// How a test starts a program: its words, its environment and folder, and where its output goes.
struct ProcessSetup {
    // Most runs need nothing but the words: runToEnd({{"xdotool", "key", "q"}}).
    ProcessSetup(std::vector<std::string> words = {}) : command(std::move(words)) {}

    // The program (looked up in PATH unless it is a path) and its arguments.
    std::vector<std::string> command;
    // Beginnings of the test's own environment entries that the program does not get, such as
    // "GRAVLEN_" or "DISPLAY=".
    std::vector<std::string> droppedVariables;
    // NAME=value entries given after those that are kept, so they win.
    std::vector<std::string> addedVariables;
    // "" for the test's own.
    std::string workingDirectory;
    // Files that take the standard output and error, emptied first; "" leaves each the test's own.
    std::string outputFile;
    std::string errorFile;
    // The standard output goes to a pipe that readOutput() reads, in place of `outputFile`.
    bool captureOutput = false;
};

// What a program printed on its standard output, and how it ended.
struct CommandRun {
    std::string output;
    // The exit status, or -1 where the program could not be started or did not exit by itself.
    int exitCode = -1;
};

// A program a test started. If it still runs when the object goes, it is killed and reaped, so
// that no test leaves one behind for the next.
class ChildProcess {
public:
    explicit ChildProcess(const ProcessSetup& setup) {
        int pipeFds[2] = {-1, -1};
        // Close-on-exec, so that no other program started meanwhile holds the pipe open.
        if (setup.captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (setup.captureOutput) {
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        } else if (!setup.outputFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, setup.outputFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        if (!setup.errorFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, setup.errorFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        if (!setup.workingDirectory.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, setup.workingDirectory.c_str());
        }
        std::vector<std::string> words = setup.command;
        std::vector<std::string> settings = environmentOf(setup);
        if (posix_spawnp(&pid_, words.at(0).c_str(), &actions, nullptr, pointersTo(words).data(),
                         pointersTo(settings).data()) == 0) {
            spawned_ = true;
        } else {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (setup.captureOutput) {
            close(pipeFds[1]);
            outputFd_ = pipeFds[0];
        }
    }
    ~ChildProcess() {
        if (outputFd_ >= 0) {
            close(outputFd_);
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return spawned_; }

    // All that the program writes on its standard output until it (and whatever it started) closes
    // it. Only with `captureOutput`; else "".
    std::string readOutput() {
        std::string output;
        char buffer[4096];
        for (ssize_t n; outputFd_ >= 0 && (n = read(outputFd_, buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(n));
        }
        return output;
    }

    // The exit status, or -1 when the program was not started, ended by a signal, or still runs at
    // `deadline`.
    int waitForExit(Deadline deadline) {
        waitUntil([this] { return reap(WNOHANG); }, deadline);
        return exitCode_;
    }
    // The exit status, however long the program takes; -1 as above.
    int waitForExit() {
        reap(0);
        return exitCode_;
    }

private:
    // Collects the program's end if it has come (or, without WNOHANG, once it comes); true when
    // there is nothing left to wait for.
    bool reap(int options) {
        if (pid_ <= 0) {
            return true;
        }
        int status = 0;
        const pid_t reaped = waitpid(pid_, &status, options);
        if (reaped == 0) {
            return false;
        }
        if (reaped == pid_ && WIFEXITED(status)) {
            exitCode_ = WEXITSTATUS(status);
        }
        pid_ = -1;
        return true;
    }

    static std::vector<std::string> environmentOf(const ProcessSetup& setup) {
        std::vector<std::string> settings;
        for (char** variable = environ; *variable != nullptr; variable++) {
            const std::string entry = *variable;
            bool dropped = false;
            for (const std::string& beginning : setup.droppedVariables) {
                dropped = dropped || entry.rfind(beginning, 0) == 0;
            }
            if (!dropped) {
                settings.push_back(entry);
            }
        }
        settings.insert(settings.end(), setup.addedVariables.begin(), setup.addedVariables.end());
        return settings;
    }
    // The null-terminated array of C strings that the system calls take.
    static std::vector<char*> pointersTo(std::vector<std::string>& words) {
        std::vector<char*> pointers;
        for (std::string& word : words) {
            pointers.push_back(&word[0]);
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
    bool spawned_ = false;
    int exitCode_ = -1;
    int outputFd_ = -1;
};

// Runs a program to its end, reading its standard output unless `setup` sends it to a file.
inline CommandRun runToEnd(ProcessSetup setup) {
    setup.captureOutput = setup.outputFile.empty();
    ChildProcess process(setup);
    CommandRun run;
    run.output = process.readOutput();
    run.exitCode = process.waitForExit();
    return run;
}

// Runs a shell command line to its end, reading its standard output.
inline CommandRun runCommand(const std::string& command) { return runToEnd({{"sh", "-c", command}}); }

} // namespace gvtest
