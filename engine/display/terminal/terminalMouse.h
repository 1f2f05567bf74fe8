#pragma once

#include <cstddef>
#include <vector>

#include "engine/display/Mouse.h"

namespace gv {

// One mouse report read from a terminal.
struct TerminalMouseReport {
    enum Action : int {
        PRESS,   // `button` went down
        RELEASE, // `button` came up; NoButton when the terminal does not say which (every button)
        MOVE,    // the pointer moved, with or without a button down
        WHEEL,   // the wheel turned; the engine has no code for it
    };
    Action action = MOVE;
    Mouse::MouseButton button = Mouse::NoButton;
    // Cells from the terminal's top-left corner, from 0.
    int column = 0;
    int row = 0;

    bool operator==(const TerminalMouseReport& other) const {
        return action == other.action && button == other.button && column == other.column && row == other.row;
    }
};

// How far the input codes at hand go towards a mouse report.
enum class MouseReportStart : int {
    NONE,     // they do not start one
    PARTIAL,  // they start one whose rest has not arrived yet
    COMPLETE, // they start a whole one
};

// Decodes the mouse report at the start of `codes` (one byte of terminal input each), in either
// encoding a terminal sends: the SGR one (ESC [ < b ; x ; y M or m), which has no limit on columns
// and says which button came up, and the old one (ESC [ M and three bytes of 32 + value), which
// cannot tell columns past 223 apart. On COMPLETE, `report` is filled and `length` is how many
// codes it took.
MouseReportStart decodeTerminalMouse(const std::vector<int>& codes, std::size_t start,
                                     TerminalMouseReport& report, std::size_t& length);

} // namespace gv
