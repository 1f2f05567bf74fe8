/*
 * Keeps held keys in press order, each with the time it was last reported. A poll releases quiet
 * keys first, then takes new reports, then adds holds, so a key silent too long ends before a
 * fresh press of it.
 */
#include "engine/display/terminal/KeyHoldTracker.h"

#include <algorithm>

namespace gv {

// Widened to 64 bits before scaling to the clock's microseconds: the default 150 ms becomes
// 150000.
KeyHoldTracker::KeyHoldTracker(TimeSource& clock, int quietMilliseconds)
    : clock_(clock), quietMicroseconds_(static_cast<std::int64_t>(quietMilliseconds) * 1000) {}

void KeyHoldTracker::releaseQuietKeys(std::vector<InputRecord>& records) {
    const std::int64_t now = clock_.nowMicroseconds();
    auto quiet = [&](const HeldKey& held) { return now - held.lastReport >= quietMicroseconds_; };
    for (const HeldKey& held : held_) {
        if (quiet(held)) {
            records.push_back(InputRecord::keyboard(held.key, Keyboard::Release));
        }
    }
    // The same predicate with the same `now` removes exactly the keys released above.
    held_.erase(std::remove_if(held_.begin(), held_.end(), quiet), held_.end());
}

void KeyHoldTracker::keyReported(Keyboard::KeyCode key, std::vector<InputRecord>& records) {
    const std::int64_t now = clock_.nowMicroseconds();
    // A repeat of a held key only restarts its quiet time and adds no record.
    for (HeldKey& held : held_) {
        if (held.key == key) {
            held.lastReport = now;
            return;
        }
    }
    held_.push_back({key, now});
    records.push_back(InputRecord::keyboard(key, Keyboard::Press));
}

void KeyHoldTracker::appendHolds(std::vector<InputRecord>& records) const {
    for (const HeldKey& held : held_) {
        records.push_back(InputRecord::keyboard(held.key, Keyboard::Hold));
    }
}

} // namespace gv
