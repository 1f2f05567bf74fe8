#pragma once

#include <optional>

namespace gv {

// A colour given as red, green and blue.
struct Rgb {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;

    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};

// The colours of one cell of a coloured frame. A colour left out is the default: the sprite's
// colour for the character, and the window's background behind it.
struct CellColor {
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;

    bool operator==(const CellColor& other) const {
        return foreground == other.foreground && background == other.background;
    }
    bool operator!=(const CellColor& other) const { return !(*this == other); }
};

} // namespace gv
