#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace gvtest {

// What a shell command printed on its standard output, and how it ended.
struct CommandRun {
    std::string output;
    // The exit status, or -1 where the command could not be started or did not exit.
    int exitCode = -1;
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace gvtest
