/*
 * Each InputRecord factory starts from a default record and sets only the fields its kind uses,
 * leaving the rest at their defaults.
 */
#include "engine/display/DisplayBackend.h"

namespace gv {

InputRecord InputRecord::keyboard(Keyboard::KeyCode key, Keyboard::KeyAction action) {
    InputRecord record;
    record.kind = KEYBOARD;
    record.key = key;
    record.keyAction = action;
    return record;
}

InputRecord InputRecord::mouse(Mouse::MouseAction action, Mouse::MouseButton button, Vector position) {
    InputRecord record;
    record.kind = MOUSE;
    record.mouseAction = action;
    record.button = button;
    record.position = position;
    return record;
}

// A default record already has kind CLOSE.
InputRecord InputRecord::close() { return InputRecord(); }

InputRecord InputRecord::typed(Keyboard::KeyCode key) {
    InputRecord record;
    record.kind = TYPED;
    record.key = key;
    return record;
}

bool InputRecord::operator==(const InputRecord& other) const {
    // Compares every field, unused ones included, which the factories leave at their defaults.
    return kind == other.kind && key == other.key && keyAction == other.keyAction &&
           mouseAction == other.mouseAction && button == other.button && position == other.position;
}

bool DisplayBackend::isVisible() const { return true; }

} // namespace gv
