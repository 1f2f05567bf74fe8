#include "tests/game/XInput.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

// Starts `command` with its standard output into `outputFd` (or inherited when -1).
int spawn(const std::vector<std::string>& command, int outputFd) {
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    }
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

} // namespace

XInput::~XInput() { finish(); }

bool XInput::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const int pid = spawn(command, -1);
    if (pid > 0) {
        running_.push_back(pid);
    }
    return pid > 0;
}

bool XInput::run(const std::vector<std::string>& command, std::string* output) {
    int pipeFds[2] = {-1, -1};
    if (output != nullptr && pipe(pipeFds) != 0) {
        return false;
    }
    const int pid = spawn(command, pipeFds[1]);
    if (output != nullptr) {
        close(pipeFds[1]);
        char buffer[256];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            output->append(buffer, static_cast<size_t>(n));
        }
        close(pipeFds[0]);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void XInput::pointAt(unsigned long window, int x, int y) {
    xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

void XInput::releaseAll(const std::vector<std::string>& keys) {
    finish();
    std::vector<std::string> command = {"xdotool", "keyup"};
    command.insert(command.end(), keys.begin(), keys.end());
    run(command);
    run({"xdotool", "mouseup", "1"});
}

void XInput::finish() {
    for (const int pid : running_) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    running_.clear();
}
