#pragma once

#include <string>

#include "engine/world/Box.h"
#include "engine/world/Vector.h"

namespace gv {

class Sprite;

// Which frame of a shared sprite an object shows and for how long it has shown it. Copies
// share the sprite. Remembers the sprite's label so that it can be written out and read back.
class Animation {
public:
    Animation() = default;
    virtual ~Animation() = default;
    Animation(const Animation&) = default;
    Animation& operator=(const Animation&) = default;

    // Shows `sprite` from its first frame; a null sprite keeps the recorded name.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setName(std::string name);
    std::string getName() const { return name_; }
    void setIndex(int index);
    int getIndex() const { return index_; }
    // -1 freezes the animation on its current frame.
    void setSlowdownCount(int slowdownCount);
    int getSlowdownCount() const { return slowdownCount_; }
    // True when anything changed since the last serialize that wrote.
    bool isModified() const { return modified_; }

    // The sprite's extent centred on the object's position; a just-under-one-cell box without a sprite.
    Box getBox() const;
    // Draws the current frame centred on `position`, then moves on as the sprite's slowdown says.
    // Returns the frame's result, or 0 without a sprite.
    int draw(Vector position);

    // "sprite_name:N,sprite_index:I,sprite_slowdown_count:C," when `selection` is "ALL",
    // contains "ANIMATION,", or is empty while modified; else "". Writing clears modified.
    virtual std::string serialize(std::string selection);
    // Applies whichever of those keys `text` holds. A sprite name the resource manager does
    // not know is logged and recorded, keeping the sprite shown. Returns 0.
    virtual int deserialize(std::string text);

private:
    // Moves to the next frame once the current one has been shown for the sprite's slowdown.
    void step();

    Sprite* sprite_ = nullptr;
    int index_ = 0;
    int slowdownCount_ = 0;
    std::string name_;
    bool modified_ = true;
};

// Stops an animation from stepping.
constexpr int ANIMATION_FROZEN = -1;

} // namespace gv
