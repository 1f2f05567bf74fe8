#pragma once

#include "engine/views/ViewObject.h"

// The game-over banner: shown centred with its jingle for 100 steps (about three seconds),
// then it clears away the game that ended and brings the title back.
class GameOver : public gv::ViewObject {
public:
    GameOver();
    // Removes what is left of the ended game and reopens the title, unless the program is
    // ending anyway.
    ~GameOver() override;

    // Counts the steps down and removes the banner at 0. Gives 1 for steps, 0 otherwise.
    int eventHandler(const gv::Event* event) override;
    // Draws the banner art at its screen location, wherever the view has scrolled to.
    int draw() override;

    int getTimeToLive() const { return timeToLive_; }

private:
    int timeToLive_ = 0;
};
