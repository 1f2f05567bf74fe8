#include "engine/resources/Frame.h"

#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"

namespace gv {

Frame::Frame(int width, int height, std::string text)
    : width_(width), height_(height), text_(std::move(text)) {}

int Frame::draw(Vector position, Color color, char transparency) const {
    if (text_.empty() || height_ <= 0) {
        return 0;
    }
    // Guards the reads below against a frame whose size was changed without its text.
    if (width_ <= 0 || text_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        LogManager::getInstance().writeLog("Frame::draw(): Error! Frame of %d x %d has %d characters.",
                                           width_, height_, static_cast<int>(text_.size()));
        return -1;
    }
    // Centred: the middle of the frame lands on `position`, half a cell off for even sizes.
    const float halfWidth = static_cast<float>(width_ - 1) * 0.5f;
    const float halfHeight = static_cast<float>(height_ - 1) * 0.5f;
    DisplayManager& display = DisplayManager::getInstance();
    for (int row = 0; row < height_; row++) {
        for (int column = 0; column < width_; column++) {
            const char character = text_[row * width_ + column];
            if (transparency != 0 && character == transparency) {
                continue;
            }
            const Vector cell(position.getX() + static_cast<float>(column) - halfWidth,
                              position.getY() + static_cast<float>(row) - halfHeight);
            if (display.drawCharacter(cell, character, color) != 0) {
                return -1;
            }
        }
    }
    return 0;
}

} // namespace gv
