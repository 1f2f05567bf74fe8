/*
 * Keeps Mesa's software driver loaded and suppresses its leaks for this binary's LeakSanitizer. It
 * also splits another process's leak report into per-leak blocks and keeps those whose stack
 * frames name one of the given marks.
 */
#include "tests/game/softwareGl.h"

#include <dlfcn.h>

#include <sstream>

// Read by LeakSanitizer at start-up.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

void keepSoftwareGlDriverLoaded() {
    // The driver's own later dlopen gets this handle, and with it the no-delete flag.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}

std::vector<std::string> leaksOfTheProgram(const std::string& report, const std::vector<std::string>& ours) {
    std::vector<std::string> leaks;
    std::istringstream lines(report);
    std::string block;
    bool theProgram = false;
    // Ends the current block: it is kept only if one of its frames matched, then it is cleared for
    // the next leak.
    const auto finish = [&] {
        if (theProgram) {
            leaks.push_back(block);
        }
        block.clear();
        theProgram = false;
    };
    for (std::string line; std::getline(lines, line);) {
        if (line.find("leak of") != std::string::npos) {
            finish();
            block = line + "\n";
        } else if (!block.empty() && line.find("    #") == 0) {
            block += line + "\n";
            for (const std::string& mark : ours) {
                theProgram = theProgram || line.find(mark) != std::string::npos;
            }
        } else {
            finish();
        }
    }
    finish();
    return leaks;
}
