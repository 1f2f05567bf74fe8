/*
 * The dungeon hero, driven by keys, mouse, steps and collisions. A, D, W and S move it within the
 * map and the world's bounds, E switches weapon, Q removes the hero, and a left click fires toward
 * the clicked point. Each step tells the world where the hero is through a PlayerEvent, counts
 * down the move and fire cooldowns, and wears the idle sprite after six steps without moving.
 * Changes to health and ammunition go to the HUD as view events. Removal during play brings up the
 * game-over banner and deletes the reticle.
 */
#include "game/DungeonHero.h"

#include <algorithm>

#include "engine/core/EventCollision.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventStep.h"
#include "engine/core/EventView.h"
#include "engine/core/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/Bullet.h"
#include "game/Fireball.h"
#include "game/FireballEvent.h"
#include "game/GameOver.h"
#include "game/GunEvent.h"
#include "game/Map.h"
#include "game/PlayerEvent.h"
#include "game/Reticle.h"
#include "game/contact.h"
#include "game/hudLabels.h"
#include "game/playSound.h"
#include "game/resourceLabels.h"
#include "game/typeNames.h"
#include "game/wearSprite.h"

namespace {

const gv::Vector START(15, 86);
constexpr int IDLE_STEPS = 6;
constexpr float STRIDE = 1;
// A cell is much taller than it is wide, so a vertical step is half a cell.
constexpr float VERTICAL_STRIDE = 0.5f;
constexpr int CONTACT_DAMAGE = 20;
constexpr int HEALTH_PICKUP = 20;
constexpr int AMMUNITION_PICKUP = 10;

// The event is handed over only for the length of the call.
void sendToWorld(const gv::Event& event) { gv::WorldManager::getInstance().onEvent(&event); }

void sendViewChange(const std::string& tag, int delta) { sendToWorld(gv::EventView(tag, delta, true)); }

} // namespace

DungeonHero::DungeonHero() {
    setType(HERO_TYPE);
    wearSprite(*this, HERO_IDLE_GUN_SPRITE);
    registerInterest(gv::KEYBOARD_EVENT);
    registerInterest(gv::STEP_EVENT);
    registerInterest(gv::MOUSE_EVENT);
    // Refused by the world, which hands collisions over without registration.
    registerInterest(gv::COLLISION_EVENT);
    setPosition(START);
    // The reticle made here is deleted in the destructor.
    reticle_ = new Reticle;
    // The title paused its music to start the game; it plays on during the game.
    playMusic(TITLE_MUSIC);
}

DungeonHero::~DungeonHero() {
    // When the program ends, the world deletes everything itself; a banner would only sound
    // its jingle into the shut-down.
    if (gv::GameManager::getInstance().getGameOver()) {
        return;
    }
    // Reached when the hero is removed during play, by Q or by running out of health.
    new GameOver;
    gv::WorldManager::getInstance().markForDelete(reticle_);
}

int DungeonHero::eventHandler(const gv::Event* event) {
    if (const auto* key = dynamic_cast<const gv::EventKeyboard*>(event)) {
        handleKey(*key);
        return 1;
    }
    if (event->getType() == gv::STEP_EVENT) {
        step();
        return 1;
    }
    if (const auto* mouse = dynamic_cast<const gv::EventMouse*>(event)) {
        handleMouse(*mouse);
        return 1;
    }
    if (const auto* collision = dynamic_cast<const gv::EventCollision*>(event)) {
        handleCollision(*collision);
        return 1;
    }
    return 0;
}

void DungeonHero::handleKey(const gv::EventKeyboard& key) {
    // Movement reacts to any keyboard action, throttled by startMove; E and Q act only on a press,
    // so one keystroke switches or quits once.
    const bool pressed = key.getKeyboardAction() == gv::Keyboard::Press;
    switch (key.getKey()) {
    case gv::Keyboard::A:
        moveHorizontally(-STRIDE);
        break;
    case gv::Keyboard::D:
        moveHorizontally(STRIDE);
        break;
    case gv::Keyboard::W:
        moveVertically(-VERTICAL_STRIDE);
        break;
    case gv::Keyboard::S:
        moveVertically(VERTICAL_STRIDE);
        break;
    case gv::Keyboard::E:
        if (pressed) {
            switchWeapon();
        }
        break;
    case gv::Keyboard::Q:
        if (pressed) {
            gv::WorldManager::getInstance().markForDelete(this);
        }
        break;
    default:
        break;
    }
}

void DungeonHero::handleMouse(const gv::EventMouse& mouse) {
    if (mouse.getMouseAction() == gv::Mouse::Click && mouse.getMouseButton() == gv::Mouse::Left) {
        // Mouse positions are in view coordinates and are turned into world ones before aiming.
        fire(gv::viewToWorld(mouse.getMousePosition()));
    }
}

// Only the first matching type applies to a collision; for example, goblin contact costs 20 health
// with the death sound, then removes the hero if health has fallen to zero.
void DungeonHero::handleCollision(const gv::EventCollision& collision) {
    if (collisionInvolves(collision, GOBLIN_TYPE)) {
        changeHealth(-CONTACT_DAMAGE, DEATH_SOUND);
        dieIfSpent();
    } else if (collisionInvolves(collision, BULLET_PICKUP_TYPE)) {
        changeAmmunition(AMMUNITION_PICKUP);
    } else if (collisionInvolves(collision, FIREBALL_PICKUP_TYPE)) {
        fireballUnlocked_ = true;
        // Each fireball pickup adds 1 to the magic HUD, even when the fireball is already
        // unlocked.
        sendViewChange(MAGIC_LABEL, 1);
    } else if (collisionInvolves(collision, HEALTH_PICKUP_TYPE)) {
        changeHealth(HEALTH_PICKUP, HEALTH_SOUND);
    } else if (collisionInvolves(collision, BOSS_TYPE) || collisionInvolves(collision, FIREBALL_TYPE)) {
        changeHealth(-CONTACT_DAMAGE);
        dieIfSpent();
    }
}

void DungeonHero::step() {
    // The dragon aims from this position, so it is sent on every step.
    sendToWorld(PlayerEvent(getPosition()));
    moveCountdown_ = std::max(moveCountdown_ - 1, 0);
    fireCountdown_ = std::max(fireCountdown_ - 1, 0);
    // The counter stops at IDLE_STEPS; from the sixth step without moving on, the idle sprite is
    // worn on every step.
    if (idleCounter_ < IDLE_STEPS) {
        idleCounter_++;
    } else {
        wearSprite(*this, idleSprite());
    }
}

// Returns false while the move cooldown runs. The cooldown is spent before the map check, so a
// blocked move still waits moveSlowdown_ steps. The walking sprite goes on, and the counter
// resets, only when the hero had gone idle.
bool DungeonHero::startMove() {
    if (moveCountdown_ > 0) {
        return false;
    }
    moveCountdown_ = moveSlowdown_;
    if (idleCounter_ >= IDLE_STEPS) {
        wearSprite(*this, walkingSprite());
        idleCounter_ = 0;
    }
    return true;
}

void DungeonHero::moveHorizontally(float dx) {
    if (!startMove()) {
        return;
    }
    const gv::Vector target(getPosition().getX() + dx, getPosition().getY());
    // A target overlapping the map is refused, with the cooldown already spent.
    if (Map::overlapsMap(this, target)) {
        return;
    }
    moveWithin(target, target.getX(), gv::WorldManager::getInstance().getBoundary().getHorizontal());
}

void DungeonHero::moveVertically(float dy) {
    if (!startMove()) {
        return;
    }
    const gv::Vector target(getPosition().getX(), getPosition().getY() + dy);
    if (Map::overlapsMap(this, target)) {
        return;
    }
    moveWithin(target, target.getY(), gv::WorldManager::getInstance().getBoundary().getVertical());
    // Walking up or down keeps the walking sprite on.
    idleCounter_ = 0;
}

// The coordinate must lie strictly between -1 and extent - 1: with an extent of 80, x = 78 moves
// and x = 79 is refused.
void DungeonHero::moveWithin(gv::Vector target, float coordinate, float extent) {
    if (coordinate > -1 && coordinate < extent - 1) {
        gv::WorldManager::getInstance().moveObject(this, target);
    }
}

void DungeonHero::fire(gv::Vector target) {
    if (fireCountdown_ > 0) {
        return;
    }
    // The cooldown is spent even when the gun is out of ammunition and fires nothing.
    fireCountdown_ = fireSlowdown_;
    gv::Vector direction = target - getPosition();
    direction.normalize();
    if (weapon_ == GUN) {
        fireBullet(direction);
    } else {
        fireFireball(direction);
    }
}

void DungeonHero::fireBullet(gv::Vector direction) {
    if (ammunition_ <= 0) {
        return;
    }
    Bullet* bullet = new Bullet(getPosition());
    bullet->setSpeed(1);
    bullet->setVelocity(direction);
    playSound(SHOT_SOUND);
    // The count and the HUD both drop by one.
    changeAmmunition(-1);
}

// Fireballs use no ammunition; only the fire cooldown limits them.
void DungeonHero::fireFireball(gv::Vector direction) {
    playSound(FIREBALL_SOUND);
    Fireball* fireball = new Fireball(getPosition());
    fireball->setVelocity(direction);
}

void DungeonHero::switchWeapon() {
    // Without the fireball unlocked, E keeps the gun and sends GunEvent again.
    if (weapon_ == GUN && fireballUnlocked_) {
        weapon_ = FIREBALL;
        sendToWorld(FireballEvent());
    } else {
        weapon_ = GUN;
        sendToWorld(GunEvent());
    }
}

// An empty `sound` plays nothing, as for dragon and fireball contact; the HUD gets the signed
// change.
void DungeonHero::changeHealth(int delta, const std::string& sound) {
    health_ += delta;
    if (!sound.empty()) {
        playSound(sound);
    }
    sendViewChange(HEALTH_LABEL, delta);
}

void DungeonHero::changeAmmunition(int delta) {
    ammunition_ += delta;
    sendViewChange(AMMUNITION_LABEL, delta);
}

void DungeonHero::dieIfSpent() {
    if (health_ <= 0) {
        // Only marks the hero; the destructor then raises the game-over banner.
        gv::WorldManager::getInstance().markForDelete(this);
    }
}

std::string DungeonHero::idleSprite() const {
    // The sprite follows the weapon held, so the idle and walking sprites change with E.
    return weapon_ == GUN ? HERO_IDLE_GUN_SPRITE : HERO_IDLE_FIRE_SPRITE;
}

std::string DungeonHero::walkingSprite() const {
    return weapon_ == GUN ? HERO_WALKING_GUN_SPRITE : HERO_WALKING_FIRE_SPRITE;
}
