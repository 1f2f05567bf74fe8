#pragma once

#include <string>

#include "engine/display/Color.h"
#include "engine/world/Vector.h"

namespace gv {

// One picture of a sprite: `height` rows of `width` characters, stored row after row without
// separators. Frames are small values; sprites keep copies and hand out copies.
class Frame {
public:
    // The empty frame: no rows, no columns, no text.
    Frame() = default;
    Frame(int width, int height, std::string text);

    int getWidth() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int getHeight() const { return height_; }
    void setHeight(int height) { height_ = height; }
    std::string getText() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    // Draws the frame centred on `position` in `color`, skipping every character equal to
    // `transparency` (0: none is skipped). Returns 0, or -1 at the first character that could
    // not be drawn or when the text does not hold width x height characters.
    int draw(Vector position, Color color, char transparency) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::string text_;
};

} // namespace gv
