#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// The aiming cross: a red '+' that stays under the mouse pointer, drawn over everything.
class Reticle : public gv::Object {
public:
    Reticle();

    // A mouse move places the cross under the pointer. Gives 1 for moves, 0 otherwise.
    int eventHandler(const gv::Event* event) override;
    // Draws the cross where the pointer is, also after the view has scrolled under a still mouse.
    int draw() override;

private:
    // The pointer's last position in view cells, once the mouse has moved.
    gv::Vector pointer_;
    bool pointerKnown_ = false;
};
