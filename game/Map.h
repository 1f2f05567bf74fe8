#pragma once

#include <string>

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

namespace gv {
class Sprite;
}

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
    // Frame 0 of a map sprite: the cells that the drawing and the wall test read.
    class Cells {
    public:
        Cells() = default;
        explicit Cells(const gv::Sprite* sprite);

        // The character of cell (column, row), or OUTSIDE beyond the frame.
        char at(int column, int row) const;
        // Everything but a space is wall, the outside included.
        bool isWall(int column, int row) const { return at(column, row) != ' '; }
        const gv::Sprite* getSprite() const { return sprite_; }

        static constexpr char OUTSIDE = 0;

    private:
        const gv::Sprite* sprite_ = nullptr;
        std::string text_;
        int width_ = 0;
        int height_ = 0;
    };

    // The cells of the sprite in use, copied once per sprite rather than on every look: the
    // patrols and the hero test walls many times a second.
    const Cells& cells() const;

    gv::Vector heroPosition_;
    mutable Cells cells_;
};
