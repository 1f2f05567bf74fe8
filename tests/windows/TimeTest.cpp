/*
 * Checks the engine's clock and sleep against the standard library's steady clock, the pairing of
 * timer-resolution requests and releases, and the range of the local time of day. Each test takes
 * the current TimeSource singleton; only the first holds a raised timer resolution, and it
 * releases that before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/TimeSource.h"
#include "engine/platform/timerResolution.h"
#include "engine/platform/wallClock.h"

namespace {

using std::chrono::steady_clock;

// Whole microseconds from `start` to now, read on the standard clock so that it can be compared
// with the engine's count.
std::int64_t microsecondsSince(steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(steady_clock::now() - start).count();
}

// The engine's clock runs at the rate of the standard library's steady clock: a wrong scale
// (ticks taken for microseconds) would be off by orders of magnitude.
TEST(SystemTime, TheClockCountsMicrosecondsAndSleepWaitsAtLeastAsAsked) {
    gv::TimeSource& time = gv::TimeSource::current();
    // The request is held across the measured sleep and released at the end; 0 means the request
    // was not refused.
    ASSERT_EQ(gv::requestTimerResolution(), 0);
    const steady_clock::time_point start = steady_clock::now();
    const std::int64_t before = time.nowMicroseconds();
    time.sleepMilliseconds(30);
    const std::int64_t engineElapsed = time.nowMicroseconds() - before;
    const std::int64_t libraryElapsed = microsecondsSince(start);
    // Allows up to 1 ms less than the 30000 µs asked for.
    EXPECT_GE(engineElapsed, 29000);
    // A 30 ms sleep gives about 30000 on both clocks, so a 2000 µs margin passes ordinary jitter
    // but not a wrong scale.
    EXPECT_NEAR(static_cast<double>(engineElapsed), static_cast<double>(libraryElapsed), 2000.0);
    EXPECT_EQ(gv::releaseTimerResolution(), 0);
}

TEST(SystemTime, TheClockNeverGoesBackAndZeroSleepsReturnAtOnce) {
    gv::TimeSource& time = gv::TimeSource::current();
    std::int64_t last = time.nowMicroseconds();
    for (int i = 0; i < 10000; i++) {
        const std::int64_t now = time.nowMicroseconds();
        ASSERT_GE(now, last);
        last = now;
    }
    const steady_clock::time_point start = steady_clock::now();
    time.sleepMilliseconds(0);
    // A negative sleep counts as a zero one: the two together must take under 5 ms.
    time.sleepMilliseconds(-5);
    EXPECT_LT(microsecondsSince(start), 5000);
}

// A release balances only a granted request: extra releases change nothing and report no refusal.
TEST(SystemTime, TimerResolutionRequestsAndReleasesPair) {
    // This release comes before any request, so it has nothing to balance and must still return 0;
    // the two requests after it are then balanced by two releases.
    EXPECT_EQ(gv::releaseTimerResolution(), 0);
    EXPECT_EQ(gv::requestTimerResolution(), 0);
    EXPECT_EQ(gv::requestTimerResolution(), 0);
    EXPECT_EQ(gv::releaseTimerResolution(), 0);
    EXPECT_EQ(gv::releaseTimerResolution(), 0);
}

TEST(SystemTime, TheTimeOfDayIsInRange) {
    int hours = -1;
    int minutes = -1;
    int seconds = -1;
    ASSERT_TRUE(gv::localTimeOfDay(hours, minutes, seconds));
    EXPECT_TRUE(hours >= 0 && hours < 24) << hours;
    EXPECT_TRUE(minutes >= 0 && minutes < 60) << minutes;
    // Up to 60 allows a leap second.
    EXPECT_TRUE(seconds >= 0 && seconds <= 60) << seconds;
    // A lower bound, so a calendar count of zero or any small value fails.
    EXPECT_GT(gv::calendarSeconds(), 1600000000L);
}

} // namespace
