#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace gvtest {

using Deadline = std::chrono::steady_clock::time_point;

// How long a test waits for a state it expects: a loaded, shared machine can take seconds to get
// there, and a state that comes at all comes well within this.
constexpr std::chrono::seconds STATE_WAIT{30};

inline Deadline deadlineIn(std::chrono::milliseconds wait = STATE_WAIT) {
    return std::chrono::steady_clock::now() + wait;
}

// Checks `reached` until it holds or `deadline` has passed; true when it held. A test waits on the
// state itself this way, never on a fixed sleep that is too short on a busy machine and wasted on
// an idle one.
inline bool waitUntil(const std::function<bool()>& reached, Deadline deadline = deadlineIn(),
                      std::chrono::milliseconds poll = std::chrono::milliseconds(20)) {
    while (!reached()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}

} // namespace gvtest
