#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/DisplayBackend.h"
#include "engine/platform/TimeSource.h"

namespace gv {

// Turns the key reports of a device that never says when a key goes up (a terminal) into
// presses, holds and releases. Such a device reports a key once when it goes down and then again
// at the keyboard's repeat rate while it stays down. The rule:
// - a report of a key that is not held is a Press, and the key is held from then on;
// - a held key gives a Hold in every poll;
// - a held key with no report for the quiet time is released: a Release, and no more Holds.
// The quiet time must outlast the gap between two repeats (25 to 40 ms on most keyboards) with
// room for a slow link, and be short enough that a tap stops soon. The keyboard's first repeat
// comes later than the next ones (250 to 660 ms), so a key held down gives a Press, a few Holds,
// a Release, and then a Press and Holds without a break once the repeats begin.
class KeyHoldTracker {
public:
    static constexpr int DEFAULT_QUIET_MILLISECONDS = 150;

    // `clock` must outlive the tracker.
    explicit KeyHoldTracker(TimeSource& clock, int quietMilliseconds = DEFAULT_QUIET_MILLISECONDS);

    // Appends a Release for every held key quiet for the quiet time, in the order they were pressed.
    void releaseQuietKeys(std::vector<InputRecord>& records);
    // A report of `key` now: appends a Press when the key is not held, and starts its quiet time again.
    void keyReported(Keyboard::KeyCode key, std::vector<InputRecord>& records);
    // Appends a Hold for every held key, in the order they were pressed.
    void appendHolds(std::vector<InputRecord>& records) const;
    // Forgets every held key without releasing it.
    void clear() { held_.clear(); }

private:
    struct HeldKey {
        Keyboard::KeyCode key;
        std::int64_t lastReport;
    };

    TimeSource& clock_;
    std::int64_t quietMicroseconds_;
    std::vector<HeldKey> held_;
};

} // namespace gv
