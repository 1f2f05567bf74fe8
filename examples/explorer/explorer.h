#pragma once

// Explorer: a dungeon made from a seed, seen through the player's eyes. The player sees what a
// symmetric field of view shows and remembers what it has seen (drawn in blue); the rest stays
// dark. Goblins hunt the player down a distance map of the walk to it, and when badly hurt run
// away down the flee map made from it, coming back once they have recovered. Walk into a goblin
// to strike it; a goblin beside the player strikes back. Walk with W, A, S, D or the arrow keys;
// Q quits.

#include <vector>

#include "engine/gravlen.h"
#include "engine/toolkit/DistanceMap.h"
#include "engine/toolkit/FieldOfView.h"
#include "engine/toolkit/GeneratedMap.h"

const int MAP_WIDTH = 80;
const int MAP_HEIGHT = 22;
// The map's first row on screen: row 0 holds the counters.
const int MAP_TOP = 1;
const int SIGHT_RADIUS = 8;
const int GOBLIN_COUNT = 4;
const int GOBLIN_HEALTH = 3;
// A goblin at this health or below runs.
const int FLEE_HEALTH = 1;
const std::string HEALTH_COUNTER = "Health";
const std::string GOBLIN_COUNTER = "Goblins";

// The level: the generated map, what the player sees and remembers, and the distance maps the
// goblins walk on. It draws the map with the fog of war.
class Dungeon : public gv::Object {
public:
    explicit Dungeon(std::uint64_t seed);

    const gv::MapGrid& grid() const { return map_.grid; }
    const gv::GeneratedMap& map() const { return map_; }
    bool isVisible(gv::MapCell cell) const { return view_.isVisible(cell); }
    bool isRemembered(gv::MapCell cell) const;
    const gv::DistanceMap& chase() const { return chase_; }
    const gv::DistanceMap& flee() const { return flee_; }

    // The player stands on `cell`: what it sees and the maps toward and away from it follow.
    void playerAt(gv::MapCell cell);

    int draw() override;

private:
    gv::GeneratedMap map_;
    gv::FieldOfView view_;
    std::vector<bool> remembered_;
    gv::DistanceMap chase_;
    gv::DistanceMap flee_;
};

// A goblin: chases the player, flees when badly hurt, recovers slowly.
class Goblin : public gv::Object {
public:
    Goblin(Dungeon* dungeon, gv::MapCell start);

    int getHealth() const { return health_; }
    void setHealth(int health) { health_ = health; }
    bool isFleeing() const { return health_ <= FLEE_HEALTH; }
    gv::MapCell cell() const;
    // Takes one blow; at no health left the goblin dies.
    void strike();

    int eventHandler(const gv::Event* event) override;
    int draw() override;

private:
    void act();

    Dungeon* dungeon_;
    int health_ = GOBLIN_HEALTH;
    int turnCountdown_;
    int recoverCountdown_;
};

// Makes the dungeon from `seed` and puts the player in the first room and a goblin in each of
// the rooms farthest from it. Call it after GameManager::startUp(). Returns the dungeon.
Dungeon* setUpExplorer(std::uint64_t seed);

// The goblins alive, and the player's cell.
std::vector<Goblin*> goblins();
gv::MapCell playerCell();
