#pragma once

#include <string>
#include <vector>

#include "engine/display/Color.h"
#include "engine/resources/Frame.h"
#include "engine/world/Vector.h"

namespace gv {

// A sequence of frames of one size, one colour and one transparent character, found by its
// label. The resource manager owns sprites; animations and game code point at them.
class Sprite {
public:
    // A sprite that takes up to `maxFrames` frames; a negative count is logged and takes none.
    explicit Sprite(int maxFrames);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int getWidth() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int getHeight() const { return height_; }
    void setHeight(int height) { height_ = height; }
    Color getColor() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Draws each frame is shown before the animation moves on; 0 or less behaves like 1.
    int getSlowdown() const { return slowdown_; }
    void setSlowdown(int slowdown) { slowdown_ = slowdown; }
    // The character that is not drawn, or 0 for none.
    char getTransparency() const { return transparency_; }
    void setTransparency(char transparency) { transparency_ = transparency; }
    std::string getLabel() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    int getFrameCount() const { return static_cast<int>(frames_.size()); }
    int getMaxFrameCount() const { return maxFrameCount_; }

    // Appends a copy of `frame`. Returns 0, or -1 (and changes nothing) when the sprite is full.
    int addFrame(const Frame& frame);
    // Gives frame `index` its cell colours (Frame::setColors). Returns 0, or -1 when there is no
    // such frame or the colours do not fit it.
    int setFrameColors(int index, std::vector<CellColor> colors);
    // A copy of frame `index`, or the empty frame when there is no such frame.
    Frame getFrame(int index) const;
    // Draws frame `index` (nothing when out of range) in the sprite's colour. Returns the frame's result.
    int draw(int index, Vector position, char transparency) const;

private:
    int width_ = 0;
    int height_ = 0;
    int maxFrameCount_ = 0;
    Color color_ = WHITE;
    int slowdown_ = 1;
    char transparency_ = 0;
    // Grows frame by frame up to the maximum, so a file that promises millions of frames
    // cannot reserve memory for them before its body has been checked.
    std::vector<Frame> frames_;
    std::string label_ = "[Undefined]";
};

} // namespace gv
