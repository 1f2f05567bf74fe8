/*
 * Sets the sprite, then makes spaces transparent on whatever sprite the object now shows;
 * setSprite's result is returned unchanged.
 */
#include "game/wearSprite.h"

#include "engine/resources/Sprite.h"
#include "engine/world/Object.h"

int wearSprite(gv::Object& object, const std::string& label) {
    const int result = object.setSprite(label);
    gv::Sprite* sprite = object.getAnimation().getSprite();
    if (sprite != nullptr) {
        sprite->setTransparency(' ');
    }
    return result;
}
