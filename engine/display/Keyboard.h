#pragma once

namespace gv {
namespace Keyboard {

// Engine key codes. Any SFML key outside this table arrives as its SFML code + 97, which is why
// the type is a plain int underneath.
enum KeyCode : int {
    NoKey = -1,
    Space, Enter, Escape, Tab, Left, Right, Up, Down, Pause, Subtract, Add, Tilde, Period, Comma, Slash,
    Equal, Backslash, Multiply, Quote, Semicolon, LControl, RControl, LShift, RShift,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Backspace,
};

enum KeyAction : int {
    NoKeyAction = -1,
    Press,   // the key went down
    Release, // the key went up
    Hold,    // the key is down during this frame
};

} // namespace Keyboard
} // namespace gv
