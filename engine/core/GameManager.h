#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Manager.h"
#include "engine/core/version.h"

namespace gv {

class Clock;

// Major and minor version as one number (4.15), as the log banner shows it.
constexpr float GRAVLEN_VERSION = GRAVLEN_VERSION_MAJOR + GRAVLEN_VERSION_MINOR / 100.0f;

// Starts and stops every manager in a fixed order and runs the fixed-rate game loop.
class GameManager : public Manager {
public:
    static GameManager& getInstance();

    // Reads the configuration, then starts log, display, input, network (if enabled), resource,
    // world and path managers. Returns -1 at the first manager that fails.
    int startUp() override;
    // Stops the managers in exactly the reverse order.
    void shutDown() override;
    // Runs frames until the game-over flag (or a stop signal) is seen at the end of a frame.
    void run();

    // Only the step event is delivered by this manager.
    bool isValid(std::string eventType) const override;

    void setGameOver(bool gameOver = true);
    bool getGameOver() const;
    int getFrameTime() const;
    int getStepCount() const;

private:
    GameManager();

    void runFrame(Clock& clock, std::int64_t& adjust);
    // Sleeps out the rest of the frame, carrying measured oversleep in `adjust`.
    void sleepOutFrame(const Clock& clock, std::int64_t& adjust) const;

    bool gameOver_ = false;
    int frameTime_ = 0;
    int stepCount_ = 0;
};

} // namespace gv
