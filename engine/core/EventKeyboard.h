#pragma once

#include "engine/core/Event.h"
#include "engine/display/Keyboard.h"

namespace gv {

const std::string KEYBOARD_EVENT = "gv-keyboard";

// A key went down, came up, or is held during this frame.
class EventKeyboard : public Event {
public:
    EventKeyboard();

    virtual void setKey(Keyboard::KeyCode key);
    virtual Keyboard::KeyCode getKey() const;
    virtual void setKeyboardAction(Keyboard::KeyAction action);
    virtual Keyboard::KeyAction getKeyboardAction() const;

private:
    Keyboard::KeyCode key_ = Keyboard::NoKey;
    Keyboard::KeyAction action_ = Keyboard::NoKeyAction;
};

} // namespace gv
