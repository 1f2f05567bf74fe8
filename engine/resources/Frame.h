#pragma once

#include <string>
#include <vector>

#include "engine/display/Color.h"
#include "engine/resources/CellColor.h"
#include "engine/world/Vector.h"

namespace gv {

// One picture of a sprite: `height` rows of `width` cells, each holding one Unicode character,
// stored row after row without separators, and optionally a colour per cell. Frames are small
// values; sprites keep copies and hand out copies.
class Frame {
public:
    // The empty frame: no rows, no columns, no text.
    Frame() = default;
    // A frame of the characters of the UTF-8 `text`; invalid sequences become U+FFFD.
    Frame(int width, int height, const std::string& text);
    Frame(int width, int height, std::u32string cells);

    int getWidth() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int getHeight() const { return height_; }
    void setHeight(int height) { height_ = height; }
    // The characters as UTF-8: for an ASCII frame, one byte per cell.
    std::string getText() const;
    void setText(const std::string& text);
    // The characters, one per cell.
    const std::u32string& getCells() const { return cells_; }
    // The character in column `x` of row `y`; 0 outside the frame.
    char32_t getCell(int x, int y) const;

    // Whether the frame carries colours of its own; otherwise every cell has the defaults.
    bool hasColors() const { return !colors_.empty(); }
    const std::vector<CellColor>& getColors() const { return colors_; }
    // The colours of the cell in column `x` of row `y`: the defaults outside the frame or when it
    // has none.
    CellColor getCellColor(int x, int y) const;
    // Gives each cell its colours, row after row. Returns 0, or -1 (changing nothing) when
    // `colors` is neither empty (no colours) nor one per cell.
    int setColors(std::vector<CellColor> colors);

    // Draws the frame centred on `position`, each character in its cell's foreground colour or
    // else in `color`, on its cell's background colour or else the window's, skipping every
    // character equal to `transparency` (0: none is skipped). Returns 0, or -1 at the first character that
    // could not be drawn or when the text does not hold width x height characters.
    int draw(Vector position, Color color, char transparency) const;

private:
    // The index of column `x` of row `y`, or -1 outside the frame.
    int indexOf(int x, int y) const;
    int drawCell(Vector cell, std::size_t index, Color color) const;

    int width_ = 0;
    int height_ = 0;
    std::u32string cells_;
    // Empty, or one entry per cell.
    std::vector<CellColor> colors_;
};

} // namespace gv
