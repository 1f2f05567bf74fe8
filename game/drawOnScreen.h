#pragma once

namespace gv {
class Object;
}

// Draws the sprite of a view object at its screen position converted to the world, so that it
// shows in its place however far the view has scrolled. Gives the animation's result.
int drawOnScreen(gv::Object& viewObject);
