#include "examples/first-game/firstGame.h"

#include <string>
#include <vector>

#include "examples/common/exampleWorld.h"

namespace {

// '#' is wall, '$' a coin. Row 0 is left free for the counter.
const std::vector<std::string> ROOM = {
    "",
    "###########################################################",
    "#                       #                                 #",
    "#   $                   #           $                     #",
    "#                       #                                 #",
    "#                       #######           #########       #",
    "#           $                             #       #       #",
    "#                                         #   $   #       #",
    "#########        ##########               #       #       #",
    "#                         #               ###  ####       #",
    "#     $                   #                               #",
    "#                         #        $                      #",
    "#                         #                               #",
    "###########################################################",
};

const std::string COIN_COUNTER = "Coins";

// A coin: SOFT, so the hero walks onto it (HARD objects stop only HARD ones) and the world
// manager reports the touch to both. The coin does the counting and leaves the world.
class Coin : public gv::Object {
public:
    explicit Coin(gv::Vector position) {
        setType("Coin");
        setSolidness(gv::SOFT);
        setPosition(position);
    }

    int draw() override {
        return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '$', gv::YELLOW);
    }

    // Collision events need no registration: the world hands them to both objects.
    int eventHandler(const gv::Event* event) override {
        if (event->getType() != gv::COLLISION_EVENT) {
            return 0;
        }
        // Adds one to every view object labelled "Coins".
        gv::EventView found(COIN_COUNTER, 1, true);
        gv::WorldManager::getInstance().onEvent(&found);
        gv::WorldManager::getInstance().markForDelete(this);
        return 1;
    }
};

// The hero: a sprite from Sprites/hero.txt (two frames, animated), walked by the keys; Walker
// (examples/common/exampleWorld.cpp) turns the keyboard events into moves and Q into the end.
class Hero : public Walker {
public:
    Hero() {
        setType("Hero");
        setSprite("hero"); // also gives the hero a box of the sprite's size, for collisions
        trimBox(this);
        setPosition(HERO_START);
    }
};

} // namespace

int setUpFirstGame() {
    if (gv::ResourceManager::getInstance().loadSprite("Sprites/hero.txt", "hero") != 0) {
        return -1;
    }
    buildWalls(ROOM);
    for (std::size_t y = 0; y < ROOM.size(); y++) {
        for (std::size_t x = 0; x < ROOM[y].size(); x++) {
            if (ROOM[y][x] == '$') {
                new Coin(gv::Vector(static_cast<float>(x), static_cast<float>(y)));
            }
        }
    }
    new Hero;
    addCounter(COIN_COUNTER, gv::TOP_LEFT, gv::YELLOW);
    gv::ViewObject* help = addCounter("W A S D: walk   Q: quit", gv::BOTTOM_CENTER, gv::WHITE);
    help->setDrawValue(false);
    return 0;
}
