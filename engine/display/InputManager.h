#pragma once

#include <string>

#include <SFML/Window/Event.hpp>

#include "engine/core/EventKeyboard.h"
#include "engine/core/Manager.h"

namespace gv {

// True for the keyboard, typed-key and mouse event types.
bool isInputEventType(const std::string& eventType);

// Turns what the player does on the display (the window or the terminal) into keyboard and mouse
// events for the objects that registered interest in them: first presses, releases, keystrokes
// (EventKeyTyped), clicks, moves and a close request in the order they happened, then the mouse
// buttons and keys that are down (Hold).
class InputManager : public Manager {
public:
    static InputManager& getInstance();
    ~InputManager() override;

    // Turns the display's key repeat off, so a held key gives one Press and then Holds.
    // Fails when the display manager has not started.
    int startUp() override;
    // Turns key repeat back on.
    void shutDown() override;

    // Accepts "gv-keyboard", "gv-key-typed" and "gv-mouse" only.
    bool isValid(std::string eventType) const override;

    // Processes one frame of input; a window close request sets game over.
    void getInput() const;

    // The keyboard event for an SFML key event, with no action set yet.
    static EventKeyboard toEventKeyboard(const sf::Event& keyEvent);
    // The engine key code for an SFML key: the table value, or the SFML code + 97 outside the table.
    static Keyboard::KeyCode toKeyCode(sf::Keyboard::Key key);

private:
    InputManager();
};

} // namespace gv
