#pragma once

#include "engine/platform/TimeSource.h"

namespace gv {

// The operating system's monotonic clock and sleep: the time source the engine uses unless a
// test installs another. Each system has its own implementation file.
class SystemTimeSource : public TimeSource {
public:
    std::int64_t nowMicroseconds() override;
    void sleepMilliseconds(int milliseconds) override;
};

} // namespace gv
