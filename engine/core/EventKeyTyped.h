#pragma once

#include "engine/core/Event.h"
#include "engine/display/Keyboard.h"

namespace gv {

const std::string KEY_TYPED_EVENT = "gv-key-typed";

// A key as typed: one event for every keystroke, and more while a key is held at the system's own
// repeat rate where the display reports repeats (a terminal does). For turn-based games, where
// every keystroke is one move however fast it comes. Action games want EventKeyboard instead:
// its Press, Hold and Release follow the key's state, not the keystrokes.
class EventKeyTyped : public Event {
public:
    EventKeyTyped();
    explicit EventKeyTyped(Keyboard::KeyCode key);

    void setKey(Keyboard::KeyCode key) { key_ = key; }
    Keyboard::KeyCode getKey() const { return key_; }

private:
    Keyboard::KeyCode key_ = Keyboard::NoKey;
};

} // namespace gv
