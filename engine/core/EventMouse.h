/*
 * Carries one mouse input as an event: which action, which button and where, each set and read
 * through inline accessors.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/display/Mouse.h"
#include "engine/world/Vector.h"

namespace gv {

const std::string MOUSE_EVENT = "gv-mouse";

// Mouse input; the position is in view cells, not clamped to the window.
class EventMouse : public Event {
public:
    EventMouse();

    Mouse::MouseAction getMouseAction() const { return action_; }
    void setMouseAction(Mouse::MouseAction action) { action_ = action; }
    Mouse::MouseButton getMouseButton() const { return button_; }
    void setMouseButton(Mouse::MouseButton button) { button_ = button; }
    Vector getMousePosition() const { return position_; }
    void setMousePosition(Vector position) { position_ = position; }

private:
    // NoMouseAction and NoButton mark an event that nothing has filled in yet.
    Mouse::MouseAction action_ = Mouse::NoMouseAction;
    Mouse::MouseButton button_ = Mouse::NoButton;
    Vector position_;
};

} // namespace gv
