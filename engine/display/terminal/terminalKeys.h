#pragma once

#include "engine/display/Keyboard.h"

namespace gv {

// The engine keys behind one key code read from the terminal: the key, and the modifier (LShift
// or LControl) it was typed with where the code shows one (capitals, shifted punctuation and
// arrows, control characters). Both NoKey for codes that stand for no key.
struct TerminalKeys {
    Keyboard::KeyCode modifier = Keyboard::NoKey;
    Keyboard::KeyCode key = Keyboard::NoKey;
};

// The keys for a code as the terminal library reads it (a character, or one of its key
// constants). A terminal cannot tell the keypad from the main keys, nor left from right
// modifiers: '-', '+' and '*' give the engine's Subtract, Add and Multiply, and modifiers come
// as the left ones. Pause and modifiers pressed alone never reach a terminal program. Keys
// outside the engine's table (Home, End, Page Up and Down, Insert, Delete, brackets, Hyphen)
// get the codes the window gives them.
TerminalKeys keysForTerminalCode(int code);

} // namespace gv
