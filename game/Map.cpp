/*
 * Holds the dungeon walls as the text of frame 0 of the map sprite. Each map stores the hero
 * position from PlayerEvent and draws a window of walls around it. The static overlapsMap finds
 * the last map in the world and checks an object's box against its cells. Cells copies the frame
 * text and reads it row by row; cells() rebuilds that copy only when the sprite pointer changes.
 */
#include "game/Map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/resources/Frame.h"
#include "engine/resources/Sprite.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/PlayerEvent.h"
#include "game/resourceLabels.h"
#include "game/typeNames.h"

namespace {

const gv::Vector MAP_POSITION(128, 48);

// The last object of type "Map", inactive ones included, or null.
const gv::Object* findMap() {
    const gv::ObjectList all = gv::WorldManager::getInstance().getAllObjects(true);
    const gv::Object* map = nullptr;
    for (gv::ObjectListIterator it(&all); !it.isDone(); it.next()) {
        if (it.currentObject()->getType() == MAP_TYPE) {
            map = it.currentObject();
        }
    }
    return map;
}

} // namespace

Map::Map() {
    setSprite(MAP_SPRITE);
    setType(MAP_TYPE);
    setSolidness(gv::SPECTRAL);
    setPosition(MAP_POSITION);
    setAltitude(0);
    registerInterest(PLAYER_EVENT);
}

int Map::eventHandler(const gv::Event* event) {
    const auto* player = dynamic_cast<const PlayerEvent*>(event);
    if (player != nullptr) {
        heroPosition_ = player->getPosition();
        return 1;
    }
    return Object::eventHandler(event);
}

int Map::draw() {
    const gv::Sprite* sprite = getAnimation().getSprite();
    // Without a sprite nothing is drawn, and 1 is still returned.
    if (sprite == nullptr) {
        return 1;
    }
    const int width = sprite->getWidth();
    const int height = sprite->getHeight();
    const Cells& map = cells();
    // For example, width 300 and height 100 give halfColumns 100 and halfRows 25. A hero at (10,
    // 50) then covers columns 0 to 109 and rows 25 to 74, because both loops stop before the end
    // value, which is clamped to the size minus 1.
    const int halfColumns = static_cast<int>(static_cast<float>(width / 3.0));
    const int halfRows = static_cast<int>(static_cast<float>(height * 0.25));
    const int heroX = static_cast<int>(heroPosition_.getX());
    const int heroY = static_cast<int>(heroPosition_.getY());
    const int firstColumn = std::max(heroX - halfColumns, 0);
    const int endColumn = std::min(heroX + halfColumns, width - 1);
    const int firstRow = std::max(heroY - halfRows, 0);
    const int endRow = std::min(heroY + halfRows, height - 1);

    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    for (int i = firstColumn; i < endColumn; i++) {
        for (int j = firstRow; j < endRow; j++) {
            const char c = map.at(i, j);
            // Spaces and out-of-frame cells are skipped, so only wall characters reach the
            // display.
            if (c == ' ' || c == Cells::OUTSIDE) {
                continue;
            }
            // Each cell is drawn as its own character in the sprite's colour; a failed draw is
            // logged, and the loop carries on.
            if (display.drawCharacter(gv::Vector(i, j + 1), c, sprite->getColor()) == -1) {
                gv::LogManager::getInstance().writeLog("MAP::DRAW() FAILED TO DRAW CHARACTER AT %d, %d", i,
                                                       j);
            }
        }
    }
    return 1;
}

bool Map::overlapsMap(const gv::Object* object, gv::Vector position) {
    const gv::Box box = object->getBox();
    const int width = static_cast<int>(box.getHorizontal());
    const int height = static_cast<int>(box.getVertical());
    // X truncates the position before adding the box corner, while Y floors the sum. For example,
    // corner (-1, -1) at position (10.7, 5.5) gives column 9 and row 4; a 3-by-2 box then checks
    // columns 9 to 11 and rows 4 to 5.
    const int firstColumn =
        static_cast<int>(box.getCorner().getX() + static_cast<float>(static_cast<int>(position.getX())));
    const int firstRow = static_cast<int>(std::floor(box.getCorner().getY() + position.getY()));

    const gv::Object* found = findMap();
    if (found == nullptr) {
        return true;
    }
    const auto* map = dynamic_cast<const Map*>(found);
    // A Map-typed object that is not a Map has its sprite's frame copied for this call only; a
    // real Map reuses its cached cells.
    const Cells cellsOfOther = map == nullptr ? Cells(found->getAnimation().getSprite()) : Cells();
    const Cells& walls = map != nullptr ? map->cells() : cellsOfOther;
    for (int i = firstColumn; i < firstColumn + width; i++) {
        for (int j = firstRow; j < firstRow + height; j++) {
            if (walls.isWall(i, j)) {
                return true;
            }
        }
    }
    return false;
}

// A null sprite leaves an empty text, so every lookup gives OUTSIDE and every cell counts as wall.
Map::Cells::Cells(const gv::Sprite* sprite) : sprite_(sprite) {
    if (sprite == nullptr) {
        return;
    }
    const gv::Frame frame = sprite->getFrame(0);
    text_ = frame.getText();
    width_ = frame.getWidth();
    height_ = frame.getHeight();
}

// Cells are stored row by row: with width 4, cell (1, 2) is character 9. The length check also
// covers a frame text shorter than width times height.
char Map::Cells::at(int column, int row) const {
    const bool inside = column >= 0 && column < width_ && row >= 0 && row < height_ &&
                        static_cast<size_t>(column + row * width_) < text_.size();
    return inside ? text_[static_cast<size_t>(column + row * width_)] : OUTSIDE;
}

// Rebuilds the mutable cache from a const method when the animation's sprite changes; a reference
// returned earlier then refers to the new contents.
const Map::Cells& Map::cells() const {
    const gv::Sprite* sprite = getAnimation().getSprite();
    if (sprite != cells_.getSprite()) {
        cells_ = Cells(sprite);
    }
    return cells_;
}
