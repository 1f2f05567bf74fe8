#pragma once

namespace gv {
namespace Mouse {

enum MouseAction : int {
    NoMouseAction = -1,
    Click, // a button went down
    Hold,  // a button is down during this frame
    Move,
};

// Numbered as SFML numbers its buttons.
enum MouseButton : int {
    NoButton = -1,
    Left,
    Right,
    Middle,
};

} // namespace Mouse
} // namespace gv
