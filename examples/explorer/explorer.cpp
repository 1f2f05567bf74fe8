/*
 * Builds and plays the explorer game. setUpExplorer creates the Dungeon and then the Explorer,
 * whose constructor calls Dungeon::playerAt, so the field of view, the memory and the chase and
 * flee maps exist before the goblins are placed. Each step event ticks the player's and the
 * goblins' countdowns. Each player move calls playerAt again, and each goblin turn reads those
 * maps and playerCell. Blows go through Goblin::strike and hurtPlayer, which lower the counters by
 * view events and can end the game.
 */
#include "examples/explorer/explorer.h"

#include <algorithm>
#include <string>

#include "engine/toolkit/mapGeneration.h"
#include "examples/common/exampleWorld.h"

namespace {

// Frames between two of the player's steps while a key is held, and between two goblin turns:
// the player is twice as quick.
const int PLAYER_DELAY = 4;
const int GOBLIN_DELAY = 8;
// Frames a hurt goblin takes to win back one point of health: about five seconds.
const int RECOVER_FRAMES = 150;
// The number of blows the player can take; setUpExplorer resets the global playerHealth to it.
const int PLAYER_HEALTH = 10;
// Characters drawn on top of the map.
const int CREATURE_ALTITUDE = 2;

// Map cells sit MAP_TOP rows below the screen's top, so cell (3, 0) is drawn at (3, 1). cellOf
// undoes this by truncation, which is exact because creatures are only placed by positionOf.
gv::Vector positionOf(gv::MapCell cell) {
    return gv::Vector(static_cast<float>(cell.x), static_cast<float>(cell.y + MAP_TOP));
}

gv::MapCell cellOf(gv::Vector position) {
    return gv::MapCell{static_cast<int>(position.getX()), static_cast<int>(position.getY()) - MAP_TOP};
}

// Searches every live goblin, and goblins() itself scans all world objects; returns nullptr when
// no goblin is on the cell.
Goblin* goblinAt(gv::MapCell cell) {
    for (Goblin* goblin : goblins()) {
        if (goblin->cell() == cell) {
            return goblin;
        }
    }
    return nullptr;
}

// Lowers every counter labelled `counter` by one, the same kind of view event the coin uses to
// raise its own.
void countDown(const std::string& counter) {
    gv::EventView change(counter, -1, true);
    gv::WorldManager::getInstance().onEvent(&change);
}

// The player: a cyan '@' that walks the map's floor cell by cell and strikes the goblin it walks
// into. It is SPECTRAL: the map, not the world's collisions, decides where it may go.
class Explorer : public gv::Object {
public:
    // playerAt runs here so the dungeon's sight and distance maps exist before setUpExplorer sorts
    // the rooms by chase distance.
    Explorer(Dungeon* dungeon, gv::MapCell start) : dungeon_(dungeon) {
        setType("Player");
        setSolidness(gv::SPECTRAL);
        setAltitude(CREATURE_ALTITUDE);
        setPosition(positionOf(start));
        registerInterest(gv::KEYBOARD_EVENT);
        registerInterest(gv::STEP_EVENT);
        dungeon_->playerAt(start);
    }

    int eventHandler(const gv::Event* event) override {
        if (event->getType() == gv::STEP_EVENT) {
            // The countdown stops at zero, so a held key's Hold events are dropped until
            // PLAYER_DELAY frames have passed.
            moveCountdown_ = std::max(moveCountdown_ - 1, 0);
            return 1;
        }
        if (event->getType() == gv::KEYBOARD_EVENT) {
            const auto* key = static_cast<const gv::EventKeyboard*>(event);
            if (key->getKeyboardAction() == gv::Keyboard::Release) {
                return 1;
            }
            if (key->getKey() == gv::Keyboard::Q) {
                gv::GameManager::getInstance().setGameOver();
                return 1;
            }
            const gv::Vector step = keyDirection(key->getKey());
            if (step != gv::Vector(0, 0) && moveCountdown_ == 0) {
                moveCountdown_ = PLAYER_DELAY;
                walk(step);
            }
            return 1;
        }
        return 0;
    }

    int draw() override {
        return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '@', gv::CYAN);
    }

private:
    void walk(gv::Vector step) {
        // A goblin in the target cell takes the blow and the player stays put. Otherwise the
        // player moves only onto a walkable cell, and each move recomputes its sight and the maps.
        const gv::MapCell here = cellOf(getPosition());
        const gv::MapCell there{here.x + static_cast<int>(step.getX()),
                                here.y + static_cast<int>(step.getY())};
        if (Goblin* goblin = goblinAt(there)) {
            goblin->strike();
        } else if (dungeon_->grid().isWalkable(there)) {
            setPosition(positionOf(there));
            dungeon_->playerAt(there);
        }
    }

    Dungeon* dungeon_;
    int moveCountdown_ = 0;
};

Explorer* thePlayer = nullptr;
int playerHealth = PLAYER_HEALTH;

void hurtPlayer() {
    countDown(HEALTH_COUNTER);
    // With 10 health, the tenth blow brings it to 0 and ends the game.
    if (--playerHealth <= 0) {
        gv::GameManager::getInstance().setGameOver();
    }
}

} // namespace

Dungeon::Dungeon(std::uint64_t seed) : map_(gv::generateRooms(MAP_WIDTH, MAP_HEIGHT, seed)) {
    setType("Dungeon");
    setSolidness(gv::SPECTRAL);
    // One flag per map cell, at the grid's index for that cell; all are unset until the player
    // first sees the cell.
    remembered_.assign(static_cast<std::size_t>(MAP_WIDTH) * MAP_HEIGHT, false);
}

bool Dungeon::isRemembered(gv::MapCell cell) const {
    // contains() is checked first so that a cell off the map reads as forgotten instead of
    // indexing outside the vector.
    return map_.grid.contains(cell) && remembered_[map_.grid.indexOf(cell)];
}

void Dungeon::playerAt(gv::MapCell cell) {
    // The order matters: memory grows from the view just computed, and the flee map is made from
    // the chase map computed just before it, so both follow the player's new cell.
    view_.compute(map_.grid, cell, SIGHT_RADIUS);
    for (int y = 0; y < MAP_HEIGHT; y++) {
        for (int x = 0; x < MAP_WIDTH; x++) {
            if (view_.isVisible({x, y})) {
                remembered_[map_.grid.indexOf({x, y})] = true;
            }
        }
    }
    chase_.compute(map_.grid, cell);
    flee_ = chase_.makeFleeMap(map_.grid);
}

// What is in sight in full colour, what is remembered in blue, the rest dark.
int Dungeon::draw() {
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    const std::string text = map_.frame.getText();
    for (int y = 0; y < MAP_HEIGHT; y++) {
        for (int x = 0; x < MAP_WIDTH; x++) {
            const gv::MapCell cell{x, y};
            if (!isRemembered(cell)) {
                continue;
            }
            const char character = text[map_.grid.indexOf(cell)];
            // A remembered cell out of sight is blue; in sight, walls are white and any other
            // character is yellow.
            const gv::Color color = !view_.isVisible(cell)                ? gv::BLUE
                                    : character == gv::GeneratedMap::WALL ? gv::WHITE
                                                                          : gv::YELLOW;
            display.drawCharacter(positionOf(cell), character, color);
        }
    }
    return 0;
}

Goblin::Goblin(Dungeon* dungeon, gv::MapCell start)
    : dungeon_(dungeon), turnCountdown_(GOBLIN_DELAY), recoverCountdown_(RECOVER_FRAMES) {
    setType("Goblin");
    setSolidness(gv::SPECTRAL);
    setAltitude(CREATURE_ALTITUDE);
    setPosition(positionOf(start));
    registerInterest(gv::STEP_EVENT);
}

gv::MapCell Goblin::cell() const { return cellOf(getPosition()); }

void Goblin::strike() {
    // A fresh goblin dies on the third blow, when health reaches 0: the Goblins counter drops by
    // one and the goblin is marked for deletion.
    if (--health_ <= 0) {
        countDown(GOBLIN_COUNTER);
        gv::WorldManager::getInstance().markForDelete(this);
    }
}

int Goblin::eventHandler(const gv::Event* event) {
    if (event->getType() != gv::STEP_EVENT) {
        return 0;
    }
    // Recovery ticks only while hurt. A goblin at 1 health flees, then after 150 frames regains a
    // point, reaches 2 and turns back to chase.
    if (health_ < GOBLIN_HEALTH && --recoverCountdown_ <= 0) {
        health_++;
        recoverCountdown_ = RECOVER_FRAMES;
    }
    if (--turnCountdown_ <= 0) {
        turnCountdown_ = GOBLIN_DELAY;
        act();
    }
    return 1;
}

// A hurt goblin steps down the flee map; a sound one strikes the player from beside it or steps
// down the map toward it. Goblins never share a cell, nor step onto the player.
void Goblin::act() {
    const gv::MapCell here = cell();
    // Strikes only when the player is within one step (distance at most a diagonal step's cost)
    // and is the very cell the chase map leads to next.
    if (!isFleeing() && dungeon_->chase().distance(here) <= gv::DistanceMap::DIAGONAL_COST &&
        dungeon_->chase().downhill(dungeon_->grid(), here) == playerCell()) {
        hurtPlayer();
        return;
    }
    const gv::DistanceMap& map = isFleeing() ? dungeon_->flee() : dungeon_->chase();
    const gv::MapCell next = map.downhill(dungeon_->grid(), here);
    // When the next cell holds the player or another goblin, the goblin waits this turn instead of
    // stepping.
    if (next != playerCell() && !goblinAt(next)) {
        setPosition(positionOf(next));
    }
}

// Seen goblins only: red, yellow when running.
int Goblin::draw() {
    if (!dungeon_->isVisible(cell())) {
        return 0;
    }
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), 'g',
                                                           isFleeing() ? gv::YELLOW : gv::RED);
}

Dungeon* setUpExplorer(std::uint64_t seed) {
    auto* dungeon = new Dungeon(seed);
    const gv::GeneratedMap& map = dungeon->map();
    // front() needs the generated map to have at least one room.
    thePlayer = new Explorer(dungeon, map.rooms.front().centre());
    playerHealth = PLAYER_HEALTH;
    // The goblins start in the rooms farthest from the player.
    std::vector<gv::GeneratedMap::Room> rooms(map.rooms.begin() + 1, map.rooms.end());
    // stable_sort keeps the generator's order among rooms at equal distance. At most GOBLIN_COUNT
    // rooms get a goblin, and fewer when there are fewer other rooms.
    std::stable_sort(rooms.begin(), rooms.end(), [dungeon](const auto& a, const auto& b) {
        return dungeon->chase().distance(a.centre()) > dungeon->chase().distance(b.centre());
    });
    for (std::size_t i = 0; i < rooms.size() && i < static_cast<std::size_t>(GOBLIN_COUNT); i++) {
        new Goblin(dungeon, rooms[i].centre());
    }
    gv::ViewObject* health = addCounter(HEALTH_COUNTER, gv::TOP_LEFT, gv::CYAN);
    health->setValue(PLAYER_HEALTH);
    gv::ViewObject* left = addCounter(GOBLIN_COUNTER, gv::TOP_RIGHT, gv::RED);
    // Counted from the goblins just made, not from GOBLIN_COUNT, since there may have been fewer
    // rooms.
    left->setValue(static_cast<int>(goblins().size()));
    gv::ViewObject* help =
        addCounter("W A S D: walk, into a goblin to strike   Q: quit", gv::BOTTOM_CENTER, gv::WHITE);
    help->setDrawValue(false);
    return dungeon;
}

std::vector<Goblin*> goblins() {
    std::vector<Goblin*> found;
    const gv::ObjectList all = gv::WorldManager::getInstance().getAllObjects();
    for (gv::ObjectListIterator it(&all); !it.isDone(); it.next()) {
        if (auto* goblin = dynamic_cast<Goblin*>(it.currentObject())) {
            found.push_back(goblin);
        }
    }
    return found;
}

// Returns (-1, -1) before setUpExplorer has made the player.
gv::MapCell playerCell() { return thePlayer ? cellOf(thePlayer->getPosition()) : gv::MapCell{-1, -1}; }
