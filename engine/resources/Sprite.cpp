/*
 * Stores a sprite's frames up to a cap fixed at construction, and hands them out by index, either
 * as copies or by drawing them in place.
 */
#include "engine/resources/Sprite.h"

#include "engine/core/LogManager.h"

namespace gv {

Sprite::Sprite(int maxFrames) {
    // A negative count leaves the cap at 0, so every addFrame fails.
    if (maxFrames < 0) {
        LogManager::getInstance().writeLog("Sprite::Sprite(): Error! Unable to allocate %d frames.",
                                           maxFrames);
        return;
    }
    maxFrameCount_ = maxFrames;
}

int Sprite::addFrame(const Frame& frame) {
    // With a cap of 2, a third frame is refused and frames_ is left unchanged.
    if (getFrameCount() >= maxFrameCount_) {
        return -1;
    }
    frames_.push_back(frame);
    return 0;
}

int Sprite::setFrameColors(int index, std::vector<CellColor> colors) {
    if (index < 0 || index >= getFrameCount()) {
        return -1;
    }
    return frames_[static_cast<std::size_t>(index)].setColors(std::move(colors));
}

Frame Sprite::getFrame(int index) const {
    if (index < 0 || index >= getFrameCount()) {
        return Frame();
    }
    return frames_[static_cast<std::size_t>(index)];
}

int Sprite::draw(int index, Vector position, char transparency) const {
    // Drawn in place: a frame of a large sprite is not copied on every draw.
    if (index < 0 || index >= getFrameCount()) {
        // An index out of range draws nothing and reports success, the same as for a sprite with
        // no frames.
        return 0;
    }
    return frames_[static_cast<std::size_t>(index)].draw(position, color_, transparency);
}

} // namespace gv
