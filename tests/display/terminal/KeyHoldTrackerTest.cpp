#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/terminal/KeyHoldTracker.h"
#include "tests/support/FakeTime.h"

namespace {

using gv::InputRecord;
using gv::Keyboard::KeyCode;
namespace Keyboard = gv::Keyboard;

InputRecord press(KeyCode key) { return InputRecord::keyboard(key, Keyboard::Press); }
InputRecord hold(KeyCode key) { return InputRecord::keyboard(key, Keyboard::Hold); }
InputRecord release(KeyCode key) { return InputRecord::keyboard(key, Keyboard::Release); }

// One poll of the terminal: at `milliseconds`, the keys reported since the last poll, and what
// the poll gives.
struct Poll {
    int milliseconds;
    std::vector<KeyCode> reports;
    std::vector<InputRecord> expected;
};

// Polls as the terminal back end does: releases, then the reports, then holds.
void expectPolls(const std::vector<Poll>& polls, int quietMilliseconds) {
    gvtest::FakeTime clock;
    const std::int64_t start = clock.now;
    gv::KeyHoldTracker tracker(clock, quietMilliseconds);
    for (const Poll& poll : polls) {
        clock.now = start + poll.milliseconds * 1000LL;
        std::vector<InputRecord> records;
        tracker.releaseQuietKeys(records);
        for (KeyCode key : poll.reports) {
            tracker.keyReported(key, records);
        }
        tracker.appendHolds(records);
        EXPECT_EQ(records, poll.expected) << "poll at " << poll.milliseconds << " ms";
    }
}

TEST(KeyHoldTrackerTest, KeyIsHeldWhileItsRepeatsComeAndReleasedAfterTheQuietTime) {
    expectPolls(
        {
            {0, {Keyboard::W}, {press(Keyboard::W), hold(Keyboard::W)}},
            {33, {}, {hold(Keyboard::W)}},
            {66, {Keyboard::W, Keyboard::W}, {hold(Keyboard::W)}},
            {215, {}, {hold(Keyboard::W)}}, // 149 ms since the last repeat
            {216, {}, {release(Keyboard::W)}},
            {250, {}, {}},
            // Pressed again after the release: a new press.
            {260, {Keyboard::W}, {press(Keyboard::W), hold(Keyboard::W)}},
        },
        150);
}

TEST(KeyHoldTrackerTest, KeysAreHeldAndReleasedEachByItsOwnReports) {
    expectPolls(
        {
            {0, {Keyboard::W}, {press(Keyboard::W), hold(Keyboard::W)}},
            // The terminal repeats only the last key pressed: W falls quiet while D repeats.
            {30, {Keyboard::D}, {press(Keyboard::D), hold(Keyboard::W), hold(Keyboard::D)}},
            {60, {Keyboard::D}, {hold(Keyboard::W), hold(Keyboard::D)}},
            {100, {Keyboard::D}, {release(Keyboard::W), hold(Keyboard::D)}},
            {200, {}, {release(Keyboard::D)}},
        },
        100);
}

TEST(KeyHoldTrackerTest, QuietKeyPressedInTheSamePollIsReleasedBeforeItIsPressedAgain) {
    expectPolls(
        {
            {0, {Keyboard::Space}, {press(Keyboard::Space), hold(Keyboard::Space)}},
            {500,
             {Keyboard::Space},
             {release(Keyboard::Space), press(Keyboard::Space), hold(Keyboard::Space)}},
        },
        150);
}

TEST(KeyHoldTrackerTest, ClearForgetsHeldKeysWithoutReleasingThem) {
    gvtest::FakeTime clock;
    gv::KeyHoldTracker tracker(clock);
    std::vector<InputRecord> records;
    tracker.keyReported(Keyboard::A, records);
    tracker.clear();
    records.clear();
    clock.now += 1000000;
    tracker.releaseQuietKeys(records);
    tracker.appendHolds(records);
    EXPECT_TRUE(records.empty());
}

} // namespace
