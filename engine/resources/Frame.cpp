/*
 * Holds a frame's characters as code points, with optional per-cell colours, and draws them
 * centred on a position through the display manager. The colours stay in step with the text:
 * setText drops them and setColors accepts only one per cell. So once draw has checked the cell
 * count against width times height, drawCell can index both arrays alike.
 */
#include "engine/resources/Frame.h"

#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/text/utf8.h"

namespace gv {

Frame::Frame(int width, int height, const std::string& text)
    : width_(width), height_(height), cells_(decodeUtf8Lenient(text)) {}

Frame::Frame(int width, int height, std::u32string cells)
    : width_(width), height_(height), cells_(std::move(cells)) {}

std::string Frame::getText() const { return encodeUtf8(cells_); }

void Frame::setText(const std::string& text) {
    cells_ = decodeUtf8Lenient(text);
    // The colours must match the cell count, which new text can change.
    colors_.clear();
}

int Frame::indexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    // The index is computed in size_t so a large width cannot overflow int. The text may hold
    // fewer cells than the frame, so the index is checked against it too.
    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x;
    return index < cells_.size() ? static_cast<int>(index) : -1;
}

char32_t Frame::getCell(int x, int y) const {
    const int index = indexOf(x, y);
    return index < 0 ? 0 : cells_[static_cast<std::size_t>(index)];
}

CellColor Frame::getCellColor(int x, int y) const {
    const int index = indexOf(x, y);
    return index < 0 || colors_.empty() ? CellColor() : colors_[static_cast<std::size_t>(index)];
}

int Frame::setColors(std::vector<CellColor> colors) {
    if (!colors.empty() && colors.size() != cells_.size()) {
        return -1;
    }
    colors_ = std::move(colors);
    return 0;
}

int Frame::draw(Vector position, Color color, char transparency) const {
    if (cells_.empty() || height_ <= 0) {
        return 0;
    }
    // Guards the reads below against a frame whose size was changed without its text.
    if (width_ <= 0 ||
        cells_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        LogManager::getInstance().writeLog("Frame::draw(): Error! Frame of %d x %d has %d characters.",
                                           width_, height_, static_cast<int>(cells_.size()));
        return -1;
    }
    // Centred: the middle of the frame lands on `position`, half a cell off for even sizes.
    const float halfWidth = static_cast<float>(width_ - 1) * 0.5f;
    const float halfHeight = static_cast<float>(height_ - 1) * 0.5f;
    // The cast goes through unsigned char, so a transparency byte above 127 compares with code
    // points U+0080 to U+00FF rather than becoming a negative value.
    const char32_t transparent = static_cast<unsigned char>(transparency);
    for (int row = 0; row < height_; row++) {
        for (int column = 0; column < width_; column++) {
            const std::size_t index = static_cast<std::size_t>(row * width_ + column);
            if (transparency != 0 && cells_[index] == transparent) {
                continue;
            }
            const Vector cell(position.getX() + static_cast<float>(column) - halfWidth,
                              position.getY() + static_cast<float>(row) - halfHeight);
            if (drawCell(cell, index, color) != 0) {
                return -1;
            }
        }
    }
    return 0;
}

namespace {

sf::Color toSfColor(const Rgb& color) { return sf::Color(color.r, color.g, color.b); }

} // namespace

int Frame::drawCell(Vector cell, std::size_t index, Color color) const {
    DisplayManager& display = DisplayManager::getInstance();
    const char32_t character = cells_[index];
    // A cell whose two colours are both unset takes the plain path, drawing in the sprite's colour
    // on the window's background.
    if (colors_.empty() || colors_[index] == CellColor{}) {
        return display.drawCharacter(cell, character, color);
    }
    const CellColor& colors = colors_[index];
    sf::Color foreground = sf::Color::White;
    // The sprite's colour is the starting foreground, replaced only when the cell has a foreground
    // of its own.
    colorToRGB(color, foreground.r, foreground.g, foreground.b);
    if (colors.foreground) {
        foreground = toSfColor(*colors.foreground);
    }
    const sf::Color background = colors.background ? toSfColor(*colors.background) : NO_BACKGROUND;
    return display.drawCharacter(cell, character, foreground, background);
}

} // namespace gv
