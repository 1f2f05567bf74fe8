#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// The dungeon: one large sprite whose non-space characters are walls. It is not solid; the
// hero and the enemies ask overlapsMap before they move. Only the part around the hero is
// drawn, one row below the cells that the wall test reads.
class Map : public gv::Object {
public:
    Map();

    // Keeps the hero's position from its PlayerEvent; other events go to gv::Object.
    int eventHandler(const gv::Event* event) override;
    // Draws the walls within about a third of the map's width and a quarter of its height of
    // the hero. Gives 1.
    int draw() override;

    // Whether `object`, placed at `position`, would cover a wall of the last map in the world.
    // Without a map everything counts as wall, and so does every cell outside the map.
    static bool overlapsMap(const gv::Object* object, gv::Vector position);

    gv::Vector getHeroPosition() const { return heroPosition_; }

private:
    gv::Vector heroPosition_;
};
