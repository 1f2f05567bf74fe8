#include "engine/platform/TimeSource.h"

#include <time.h>

namespace gv {

namespace {

class SystemTimeSource : public TimeSource {
public:
    std::int64_t nowMicroseconds() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }

    void sleepMilliseconds(int milliseconds) override {
        if (milliseconds <= 0) {
            return;
        }
        timespec remaining{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        // A signal (such as the stop request) may cut the sleep short; sleep out the rest.
        while (nanosleep(&remaining, &remaining) != 0) {
        }
    }
};

SystemTimeSource systemSource;
TimeSource* installed = nullptr;

} // namespace

TimeSource& TimeSource::current() { return installed ? *installed : systemSource; }

void TimeSource::install(TimeSource* source) { installed = source; }

} // namespace gv
