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
constexpr char OUTSIDE = 0;

// Frame 0 of a map sprite, copied once per draw or wall test.
class MapCells {
public:
    explicit MapCells(const gv::Object& map) {
        const gv::Sprite* sprite = map.getAnimation().getSprite();
        const gv::Frame frame = sprite != nullptr ? sprite->getFrame(0) : gv::Frame();
        text_ = frame.getText();
        width_ = frame.getWidth();
        height_ = frame.getHeight();
    }

    // The character of cell (column, row), or OUTSIDE beyond the frame.
    char at(int column, int row) const {
        const bool inside = column >= 0 && column < width_ && row >= 0 && row < height_ &&
                            static_cast<size_t>(column + row * width_) < text_.size();
        return inside ? text_[static_cast<size_t>(column + row * width_)] : OUTSIDE;
    }

    // Everything but a space is wall, the outside included.
    bool isWall(int column, int row) const { return at(column, row) != ' '; }

private:
    std::string text_;
    int width_ = 0;
    int height_ = 0;
};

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
    if (sprite == nullptr) {
        return 1;
    }
    const int width = sprite->getWidth();
    const int height = sprite->getHeight();
    const MapCells cells(*this);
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
            const char c = cells.at(i, j);
            if (c == ' ' || c == OUTSIDE) {
                continue;
            }
            if (display.drawCharacter(gv::Vector(i, j + 1), c, sprite->getColor()) == -1) {
                gv::LogManager::getInstance().writeLog("MAP::DRAW() FAILED TO DRAW CHARACTER AT %d, %d", i, j);
            }
        }
    }
    return 1;
}

bool Map::overlapsMap(const gv::Object* object, gv::Vector position) {
    const gv::Box box = object->getBox();
    const int width = static_cast<int>(box.getHorizontal());
    const int height = static_cast<int>(box.getVertical());
    const int firstColumn =
        static_cast<int>(box.getCorner().getX() + static_cast<float>(static_cast<int>(position.getX())));
    const int firstRow = static_cast<int>(std::floor(box.getCorner().getY() + position.getY()));

    const gv::Object* map = findMap();
    if (map == nullptr) {
        return true;
    }
    const MapCells cells(*map);
    for (int i = firstColumn; i < firstColumn + width; i++) {
        for (int j = firstRow; j < firstRow + height; j++) {
            if (cells.isWall(i, j)) {
                return true;
            }
        }
    }
    return false;
}
