#include "game/drawOnScreen.h"

#include "engine/resources/Animation.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

int drawOnScreen(gv::Object& viewObject) {
    gv::Animation animation = viewObject.getAnimation();
    const int result = animation.draw(gv::viewToWorld(viewObject.getPosition()));
    // The copy has moved on to its next frame; keep that, as the object's own drawing would.
    viewObject.setAnimation(animation);
    return result;
}
