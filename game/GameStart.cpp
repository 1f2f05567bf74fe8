/*
 * Shows the title and builds each new game. The constructor fetches and loops the title music and
 * listens for keys. P calls startGame, which pauses the music, fills the world from the placement
 * tables below and makes the title inactive. reopen later reactivates the title and restarts the
 * music. music_ may be null throughout, so every use checks it first.
 */
#include "game/GameStart.h"

#include "engine/core/EventKeyboard.h"
#include "engine/core/GameManager.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/Boss.h"
#include "game/BulletPickup.h"
#include "game/DungeonHero.h"
#include "game/Equipped.h"
#include "game/FireballPickup.h"
#include "game/Goblin.h"
#include "game/HealthPickup.h"
#include "game/Map.h"
#include "game/hudLabels.h"
#include "game/resourceLabels.h"
#include "game/typeNames.h"

namespace {

// One goblin's starting cell and its patrol code, passed unchanged to the Goblin constructor.
struct GoblinPost {
    int x;
    int y;
    int patrol;
};

// Sixteen goblins, each built in this order by startGame.
const GoblinPost GOBLINS[] = {
    {249, 6, 2},   {159, 16, -1}, {135, 20, -1}, {210, 24, 2},  {111, 40, 2},  {186, 44, 2},
    {186, 50, -2}, {237, 74, -2}, {117, 77, 2},  {120, 64, -2}, {135, 60, -2}, {150, 56, -2},
    {225, 84, 2},  {81, 92, -2},  {24, 64, 1},   {78, 56, 1},
};

const gv::Vector HEALTH_PICKUPS[] = {{225, 14}, {231, 14}, {60, 60}, {240, 84}};
const gv::Vector FIREBALL_PICKUPS[] = {{147, 28}, {231, 66}, {42, 64}};
// Two lie on (135, 14): the hero takes both at once.
const gv::Vector BULLET_PICKUPS[] = {{135, 14}, {135, 14}, {222, 66}, {225, 66},
                                     {246, 84}, {156, 84}, {24, 76}};

// Match the hero's own starting health_ and ammunition_, so the counters open showing the true
// values before the hero reports any change.
constexpr int START_HEALTH = 100;
constexpr int START_AMMUNITION = 20;

// A plain counter of the heads-up display.
void createCounter(gv::ViewObjectLocation location, const std::string& label, int value) {
    // The pointer is not kept, and nothing here deletes the counter.
    gv::ViewObject* counter = new gv::ViewObject;
    counter->setLocation(location);
    counter->setViewString(label);
    counter->setValue(value);
    counter->setColor(gv::YELLOW);
}

} // namespace

GameStart::GameStart() {
    setType(GAME_START_TYPE);
    setViewString("Press P to start, Q to quit");
    setColor(gv::YELLOW);
    // Looked up once and may be null if the music is missing; playMusic and startGame both check
    // for that.
    music_ = gv::ResourceManager::getInstance().getMusic(TITLE_MUSIC);
    playMusic();
    setSprite(TITLE_SPRITE);
    ViewObject::setLocation(gv::CENTER_CENTER);
    registerInterest(gv::KEYBOARD_EVENT);
}

int GameStart::eventHandler(const gv::Event* event) {
    // Any event that is not a keyboard event gives 0; every key gives 1, including keys that do
    // nothing.
    const auto* key = dynamic_cast<const gv::EventKeyboard*>(event);
    if (key == nullptr) {
        return 0;
    }
    // Any action will do: the title is inactive from the first P on, so holding P starts one game.
    if (key->getKey() == gv::Keyboard::P) {
        startGame();
    } else if (key->getKey() == gv::Keyboard::Q) {
        gv::GameManager::getInstance().setGameOver(true);
    }
    return 1;
}

int GameStart::draw() {
    // Its location is a place on the screen, its sprite is drawn in the world.
    return drawAt(gv::viewToWorld(getPosition()));
}

void GameStart::startGame() {
    if (music_ != nullptr) {
        music_->pause();
    }
    // The map, hero and HUD are created first, then the enemies and pickups, all from the fixed
    // tables, so every game starts the same way.
    new Map;
    gv::WorldManager::getInstance().setViewFollowing(new DungeonHero);
    createCounter(gv::TOP_LEFT, HEALTH_LABEL, START_HEALTH);
    createCounter(gv::TOP_CENTER, AMMUNITION_LABEL, START_AMMUNITION);
    new Equipped;
    for (const GoblinPost& goblin : GOBLINS) {
        new Goblin(goblin.x, goblin.y, goblin.patrol);
    }
    new Boss;
    for (const gv::Vector& position : HEALTH_PICKUPS) {
        new HealthPickup(position);
    }
    for (const gv::Vector& position : FIREBALL_PICKUPS) {
        new FireballPickup(position);
    }
    for (const gv::Vector& position : BULLET_PICKUPS) {
        new BulletPickup(position);
    }
    setActive(false);
}

// Reverses startGame's deactivation and restarts the looped music.
void GameStart::reopen() {
    setActive(true);
    playMusic();
}

void GameStart::playMusic() {
    if (music_ != nullptr) {
        music_->play(true);
    }
}
