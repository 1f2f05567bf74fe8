/*
 * Tags keyboard events as KEYBOARD_EVENT and stores one key with its action, NoKey and NoKeyAction
 * until set; the virtual accessors can be overridden.
 */
#include "engine/core/EventKeyboard.h"

namespace gv {

EventKeyboard::EventKeyboard() { setType(KEYBOARD_EVENT); }

void EventKeyboard::setKey(Keyboard::KeyCode key) { key_ = key; }

Keyboard::KeyCode EventKeyboard::getKey() const { return key_; }

void EventKeyboard::setKeyboardAction(Keyboard::KeyAction action) { action_ = action; }

Keyboard::KeyAction EventKeyboard::getKeyboardAction() const { return action_; }

} // namespace gv
