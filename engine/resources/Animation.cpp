/*
 * Tracks which frame of a shared sprite an object shows and advances it on each draw. It raises a
 * modified flag that serialize reads and clears. The setters raise the flag only on a real change,
 * while setSprite and step always raise it. deserialize feeds the keys that serialize writes back
 * through those same setters.
 */
#include "engine/resources/Animation.h"

#include "engine/core/LogManager.h"
#include "engine/core/utility.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sprite.h"
#include "engine/world/attributeText.h"

namespace gv {

namespace {

const char* const ANIMATION_KEYWORD = "ANIMATION,";

} // namespace

void Animation::setSprite(Sprite* sprite) {
    if (sprite) {
        setName(sprite->getLabel());
    }
    sprite_ = sprite;
    modified_ = true;
    index_ = 0;
}

void Animation::setName(std::string name) {
    if (name != name_) {
        name_ = std::move(name);
        modified_ = true;
    }
}

void Animation::setIndex(int index) {
    if (index != index_) {
        index_ = index;
        modified_ = true;
    }
}

void Animation::setSlowdownCount(int slowdownCount) {
    if (slowdownCount != slowdownCount_) {
        slowdownCount_ = slowdownCount;
        modified_ = true;
    }
}

Box Animation::getBox() const {
    if (!sprite_) {
        return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    }
    const float width = static_cast<float>(sprite_->getWidth());
    const float height = static_cast<float>(sprite_->getHeight());
    return Box(Vector(-width * 0.5f, -height * 0.5f), width, height);
}

int Animation::draw(Vector position) {
    if (!sprite_) {
        return 0;
    }
    const int result = sprite_->draw(index_, position, sprite_->getTransparency());
    // ANIMATION_FROZEN skips step, so the frame and count stay put. step dereferences the sprite,
    // which draw has just checked.
    if (slowdownCount_ != ANIMATION_FROZEN) {
        step();
    }
    return result;
}

void Animation::step() {
    // The count moves on at every step, so the animation always changes. Sums are taken in 64
    // bits: a count or index read back from text can be the largest int.
    modified_ = true;
    // With a slowdown of 3, the count goes 0, 1, 2 and then wraps to 0 as the index advances, so
    // each frame shows for three draws. With a slowdown of 1 or less, the index advances on every
    // draw.
    if (static_cast<long long>(slowdownCount_) + 1 < sprite_->getSlowdown()) {
        slowdownCount_++;
        return;
    }
    slowdownCount_ = 0;
    // With 4 frames, index 3 wraps to 0. With no frames, the index stays 0 and Sprite::draw draws
    // nothing.
    index_ = static_cast<long long>(index_) + 1 < sprite_->getFrameCount() ? index_ + 1 : 0;
}

std::string Animation::serialize(std::string selection) {
    if (!isSelected(selection, ANIMATION_KEYWORD, modified_)) {
        return "";
    }
    modified_ = false;
    return attributeItem("sprite_name", name_) + attributeItem("sprite_index", std::to_string(index_)) +
           attributeItem("sprite_slowdown_count", std::to_string(slowdownCount_));
}

int Animation::deserialize(std::string text) {
    // An empty text would make the attribute parser answer from an earlier caller's parse.
    if (text.empty()) {
        return 0;
    }
    const std::string name = match(text, "sprite_name");
    // Empty text asks the parser for the parse of `text` made just above, so these two reads must
    // stay after that one.
    const std::string index = match("", "sprite_index");
    const std::string slowdownCount = match("", "sprite_slowdown_count");
    const LogManager& log = LogManager::getInstance();
    if (!name.empty()) {
        log.writeLog(20, "Animation::deserialize(): sprite_name is '%s'", name.c_str());
        Sprite* sprite = ResourceManager::getInstance().getSprite(name);
        if (sprite) {
            setSprite(sprite);
        } else {
            log.writeLog("Animation::Match(): Sprite '%s' not found", name.c_str());
        }
        // The name is recorded even when the sprite is missing, so serialize writes it back out
        // while the previously shown sprite stays.
        setName(name);
    }
    if (!index.empty()) {
        const int value = toInteger(index);
        log.writeLog(20, "Animation::deserialize(): sprite_index is %d", value);
        setIndex(value);
    }
    if (!slowdownCount.empty()) {
        const int value = toInteger(slowdownCount);
        log.writeLog(20, "Animation::deserialize(): sprite_slowdown_count is %d", value);
        setSlowdownCount(value);
    }
    return 0;
}

} // namespace gv
