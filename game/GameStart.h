#pragma once

#include "engine/views/ViewObject.h"

namespace gv {
class Music;
}

// The title screen, shown centred with its music: P starts a game, Q ends the program. It
// stays in the world for the whole run, inactive while a game is on.
class GameStart : public gv::ViewObject {
public:
    GameStart();
    ~GameStart() override = default;

    // P starts a game, Q quits; gives 1 for every key, 0 for other events.
    int eventHandler(const gv::Event* event) override;
    // Draws the title art at its screen location, wherever the view has scrolled to.
    int draw() override;

    // Pauses the music, fills the world with a new game and puts the title away.
    void startGame();
    // Brings the title back with its music after a game has ended.
    void reopen();

private:
    // Loops the title music, when it was found.
    void playMusic();

    // Not owned: the resource manager's.
    gv::Music* music_ = nullptr;
};
