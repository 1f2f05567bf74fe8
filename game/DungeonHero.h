#pragma once

#include <string>

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

namespace gv {
class EventCollision;
class EventKeyboard;
class EventMouse;
} // namespace gv

class Reticle;

// The player's character: walks with W, A, S and D between the walls, fires the selected
// weapon at the mouse with the left button, switches weapons with E and gives up with Q. It
// tells the heads-up display every change of its health and ammunition, and broadcasts its
// position every step. Its deletion ends the game.
class DungeonHero : public gv::Object {
public:
    enum Weapon { GUN = 0, FIREBALL = 1 };

    DungeonHero();
    // Puts up the game-over banner and takes the aiming cross away, unless the whole world is
    // shutting down.
    ~DungeonHero() override;

    int eventHandler(const gv::Event* event) override;

    int getHealth() const { return health_; }
    int getAmmunition() const { return ammunition_; }
    Weapon getWeapon() const { return weapon_; }
    bool isFireballUnlocked() const { return fireballUnlocked_; }
    Reticle* getReticle() const { return reticle_; }

private:
    void handleKey(const gv::EventKeyboard& key);
    void handleMouse(const gv::EventMouse& mouse);
    void handleCollision(const gv::EventCollision& collision);
    void step();

    // Claims this step's move and puts the walking sprite on after a rest. False while the
    // move countdown runs.
    bool startMove();
    void moveHorizontally(float dx);
    void moveVertically(float dy);
    // Moves to `target` (collisions permitting) when `coordinate` lies strictly between -1 and
    // `extent` - 1.
    void moveWithin(gv::Vector target, float coordinate, float extent);

    void fire(gv::Vector target);
    void fireBullet(gv::Vector direction);
    void fireFireball(gv::Vector direction);
    void switchWeapon();

    // Changes the health, plays `sound` (none when empty) and tells the display.
    void changeHealth(int delta, const std::string& sound = "");
    void changeAmmunition(int delta);
    // Ends the game once the health is gone.
    void dieIfSpent();

    std::string idleSprite() const;
    std::string walkingSprite() const;

    int fireSlowdown_ = 15;
    int fireCountdown_ = 15;
    int moveSlowdown_ = 1;
    int moveCountdown_ = 1;
    int health_ = 100;
    int ammunition_ = 20;
    Weapon weapon_ = GUN;
    bool fireballUnlocked_ = false;
    // Steps since the walking sprite went on; at IDLE_STEPS the idle sprite comes back.
    int idleCounter_ = 2;
    // Owned: marked for deletion with the hero.
    Reticle* reticle_ = nullptr;
};
