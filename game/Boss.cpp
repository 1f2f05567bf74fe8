#include "game/Boss.h"

#include "engine/core/EventCollision.h"
#include "engine/core/EventStep.h"
#include "game/Fireball.h"
#include "game/PlayerEvent.h"
#include "game/enemyHit.h"
#include "game/playSound.h"
#include "game/resourceLabels.h"
#include "game/typeNames.h"

namespace {

const gv::Vector LAIR(220, 48);
// How far right of its position the dragon's breath starts (the fireball adds its own offset).
constexpr float MOUTH_OFFSET = 5;
// How far the hero may stand to the right of or above the dragon and still be breathed at.
constexpr float REACH = 10;
constexpr int PATROL_UP = 1;

} // namespace

Boss::Boss() : patrol_(PATROL_UP, false) {
    setType(BOSS_TYPE);
    setSprite(DRAGON_SPRITE);
    setPosition(LAIR);
    // Refused by the world, which hands collisions over without registration.
    registerInterest(gv::COLLISION_EVENT);
    registerInterest(gv::STEP_EVENT);
    registerInterest(PLAYER_EVENT);
}

int Boss::eventHandler(const gv::Event* event) {
    if (const auto* collision = dynamic_cast<const gv::EventCollision*>(event)) {
        hitEnemy(*this, health_, *collision);
        return 1;
    }
    if (event->getType() == gv::STEP_EVENT) {
        patrol_.step(*this);
        fireStep();
        return 1;
    }
    if (const auto* player = dynamic_cast<const PlayerEvent*>(event)) {
        heroPosition_ = player->getPosition();
    }
    return 0;
}

void Boss::fireStep() {
    fireCountdown_--;
    if (!heroInRange() || fireCountdown_ > 0) {
        return;
    }
    fireCountdown_ = fireSlowdown_;
    gv::Vector direction = heroPosition_ - getPosition();
    direction.normalize();
    playSound(FIREBALL_SOUND);
    const gv::Vector mouth(getPosition().getX() + MOUTH_OFFSET, getPosition().getY());
    Fireball* fireball = new Fireball(mouth);
    fireball->setVelocity(direction);
}

bool Boss::heroInRange() const {
    const float bx = getPosition().getX();
    const float by = getPosition().getY();
    const float hx = heroPosition_.getX();
    const float hy = heroPosition_.getY();
    return bx - hx <= REACH && hx - bx >= 0 && by - hy <= REACH;
}
