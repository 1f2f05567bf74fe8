#pragma once

// Roguelike: a turn-based cave crawl in the style every roguelike starts from. A cave made from a
// seed, a hero who sees what a symmetric field of view shows and remembers the rest (drawn dim),
// goblins that walk down a distance map to the hero, lit floor under every creature, and a
// box-drawn panel. Every keystroke is one turn, however fast it is typed: W, A, S, D or the arrow
// keys walk (into a wall: wait), walking into a goblin strikes it; Q quits.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gravlen.h"

// In a namespace of its own only because the examples' tests link every example into one program.
namespace roguelike {

const int MAP_WIDTH = 60;
const int MAP_HEIGHT = 24;
const int SIGHT_RADIUS = 8;
const int GOBLIN_COUNT = 3;
// No goblin starts closer to the hero than this, in walking steps.
const int GOBLIN_START_DISTANCE = 20;
const int HERO_HEALTH = 20;
const int GOBLIN_HEALTH = 3;
// The panel right of the map.
const int PANEL_LEFT = MAP_WIDTH;
const int PANEL_WIDTH = 20;

// The cave: its map, what the hero sees and remembers, and the distance map the goblins walk down.
// Draws the map: what is in view lit, what is remembered dim, the rest dark.
class Cave : public gv::Object {
public:
    explicit Cave(std::uint64_t seed);

    const gv::GeneratedMap& map() const { return map_; }
    const gv::ExploredCells& explored() const { return explored_; }
    const gv::DistanceMap& toHero() const { return toHero_; }
    gv::Random& random() { return random_; }

    // The hero stands on `cell`: the view, the memory and the goblins' distance map follow it.
    void heroAt(gv::MapCell cell);

    int draw() override;

private:
    gv::GeneratedMap map_;
    gv::Random random_;
    gv::FieldOfView view_;
    gv::ExploredCells explored_;
    gv::DistanceMap toHero_;
};

// A goblin: a green 'g' drawn only where the hero sees it; steps down the distance map toward the
// hero and strikes it when beside it.
class Goblin : public gv::Object {
public:
    Goblin(Cave* cave, gv::MapCell start);

    gv::MapCell cell() const { return gv::worldToCell(getPosition()); }
    int getHealth() const { return health_; }
    // Takes `damage`; at no health left the goblin dies.
    void hurt(int damage);
    // The goblin's turn, after the hero's.
    void act();

    int draw() override;

private:
    Cave* cave_;
    int health_ = GOBLIN_HEALTH;
    gv::Dice bite_;
};

// The hero: a yellow '@' on the floor's own background. Each typed key is one turn.
class Hero : public gv::Object {
public:
    Hero(Cave* cave, gv::MapCell start);

    gv::MapCell cell() const { return gv::worldToCell(getPosition()); }
    int getHealth() const { return health_; }
    int getTurns() const { return turns_; }
    void hurt(int damage);

    int eventHandler(const gv::Event* event) override;
    int draw() override;

private:
    // One turn: a step, a strike or a wait, then the goblins' turns.
    void takeTurn(gv::MapCell toward);

    Cave* cave_;
    int health_ = HERO_HEALTH;
    int turns_ = 0;
    gv::Dice sword_;
};

// The panel: a double-lined box with the title "Grüße", the hero's health, the turn and the
// goblins left.
class Panel : public gv::Object {
public:
    explicit Panel(const Hero* hero);
    int draw() override;

private:
    const Hero* hero_;
};

// Makes the cave from `seed`, puts the hero on a random floor cell and the goblins far from it.
// Call it after GameManager::startUp(). Returns the hero.
Hero* setUpRoguelike(std::uint64_t seed);

// The goblins alive.
std::vector<Goblin*> goblins();

} // namespace roguelike
