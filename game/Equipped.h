#pragma once

#include "engine/views/ViewObject.h"

// The heads-up display's weapon indicator, top right: "Equipped: Gun" or "Equipped: Fireball",
// switched by the hero's GunEvent and FireballEvent.
class Equipped : public gv::ViewObject {
public:
    Equipped();
    ~Equipped() override = default;

    // Follows the weapon events; ignores everything else, view events included. Gives 0.
    int eventHandler(const gv::Event* event) override;
};
