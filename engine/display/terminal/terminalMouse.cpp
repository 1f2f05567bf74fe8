/*
 * Recognises a mouse report that starts at a given position in a buffer of terminal input codes,
 * and decodes it. decodeTerminalMouse checks the ESC [ introducer, then picks a decoder by the
 * third code: decodeOld for 'M', decodeSgr for '<'. Both decoders hand the button value and the
 * 1-based cell to fillReport, which builds the TerminalMouseReport. PARTIAL means the codes so far
 * fit a report but end before it does. NONE means they are not one.
 */
#include "engine/display/terminal/terminalMouse.h"

namespace gv {

namespace {

constexpr int ESCAPE = 27;
// The button bits of a report's first number, and the flags beside them.
constexpr int BUTTON_BITS = 3;
// Button bits equal to 3 mean no button. The old encoding reports every release this way, without
// saying which button.
constexpr int NO_BUTTON = 3;
constexpr int MOTION_FLAG = 32;
constexpr int WHEEL_FLAG = 64;
// The old encoding adds this to each of its three values, keeping them printable.
constexpr int OLD_OFFSET = 32;
// A SGR report longer than this is taken for something else.
constexpr std::size_t MAX_SGR_LENGTH = 32;

Mouse::MouseButton buttonFor(int bits) {
    switch (bits & BUTTON_BITS) {
    case 0:
        return Mouse::Left;
    case 1:
        return Mouse::Middle;
    case 2:
        return Mouse::Right;
    default:
        return Mouse::NoButton;
    }
}

// Fills `report` from a report's button value and its 1-based cell; `released` for the SGR
// encoding's final 'm'.
void fillReport(int value, int column, int row, bool released, TerminalMouseReport& report) {
    // For example, the SGR report ESC [ < 0 ; 10 ; 5 M gives column 9, row 4, Left and PRESS.
    report.column = column - 1;
    report.row = row - 1;
    report.button = buttonFor(value);
    // Wheel is tested before motion and clears the button. Value 65 has button bits 1 (Middle) but
    // becomes WHEEL with NoButton, so the wheel's direction is not kept.
    if (value & WHEEL_FLAG) {
        report.action = TerminalMouseReport::WHEEL;
        report.button = Mouse::NoButton;
    } else if (value & MOTION_FLAG) {
        report.action = TerminalMouseReport::MOVE;
        report.button = Mouse::NoButton;
    } else if (released || (value & BUTTON_BITS) == NO_BUTTON) {
        report.action = TerminalMouseReport::RELEASE;
    } else {
        report.action = TerminalMouseReport::PRESS;
    }
}

MouseReportStart decodeOld(const std::vector<int>& codes, std::size_t start, TerminalMouseReport& report,
                           std::size_t& length) {
    constexpr std::size_t OLD_LENGTH = 6;
    // The header and three value bytes must all be present. Fewer than six codes from `start`
    // means the rest has yet to arrive.
    if (codes.size() - start < OLD_LENGTH) {
        return MouseReportStart::PARTIAL;
    }
    // Each value byte has 32 added to it: a column byte of 33 gives 1, which fillReport turns into
    // column 0.
    fillReport(codes[start + 3] - OLD_OFFSET, codes[start + 4] - OLD_OFFSET, codes[start + 5] - OLD_OFFSET,
               false, report);
    length = OLD_LENGTH;
    return MouseReportStart::COMPLETE;
}

MouseReportStart decodeSgr(const std::vector<int>& codes, std::size_t start, TerminalMouseReport& report,
                           std::size_t& length) {
    int values[3] = {};
    std::size_t count = 0;
    bool digits = false;
    // Scanning starts after ESC [ <, and stops once MAX_SGR_LENGTH codes from `start` have been
    // seen.
    for (std::size_t i = start + 3; i < codes.size() && i - start < MAX_SGR_LENGTH; i++) {
        const int code = codes[i];
        // Once a number reaches 100000, a further digit falls through to the final else and gives
        // NONE, so a number cannot overflow int.
        if (code >= '0' && code <= '9' && values[count] < 100000) {
            values[count] = values[count] * 10 + (code - '0');
            digits = true;
        } else if (code == ';' && digits && count < 2) {
            count++;
            digits = false;
        } else if ((code == 'M' || code == 'm') && digits && count == 2) {
            fillReport(values[0], values[1], values[2], code == 'm', report);
            // Counts from `start` through the final letter. ESC [ < 0 ; 1 ; 1 M takes 11 codes.
            length = i - start + 1;
            return MouseReportStart::COMPLETE;
        } else {
            return MouseReportStart::NONE;
        }
    }
    // When the codes run out before the cap, the report may still be completed, so the result is
    // PARTIAL. When the cap is reached with no final letter, the result is NONE.
    return codes.size() - start < MAX_SGR_LENGTH ? MouseReportStart::PARTIAL : MouseReportStart::NONE;
}

} // namespace

MouseReportStart decodeTerminalMouse(const std::vector<int>& codes, std::size_t start,
                                     TerminalMouseReport& report, std::size_t& length) {
    const char introducer[] = {ESCAPE, '['};
    for (std::size_t i = 0; i < 2; i++) {
        if (start + i >= codes.size()) {
            return MouseReportStart::PARTIAL;
        }
        if (codes[start + i] != introducer[i]) {
            return MouseReportStart::NONE;
        }
    }
    // ESC [ on its own could still grow into a report.
    if (start + 2 >= codes.size()) {
        return MouseReportStart::PARTIAL;
    }
    switch (codes[start + 2]) {
    case 'M':
        return decodeOld(codes, start, report, length);
    case '<':
        return decodeSgr(codes, start, report, length);
    default:
        return MouseReportStart::NONE;
    }
}

} // namespace gv
