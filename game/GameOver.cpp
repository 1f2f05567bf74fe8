#include "game/GameOver.h"

#include <string>

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/GameStart.h"
#include "game/playSound.h"
#include "game/resourceLabels.h"
#include "game/typeNames.h"

namespace {

constexpr int BANNER_STEPS = 100;

// Everything a game brings into the world: its actors, the pickups and shots still about and
// its heads-up display. All of it goes when the game is over, so that the title shows alone and
// the next game starts afresh instead of beside the leftovers of this one.
const std::string ENDED_GAME_TYPES[] = {
    HERO_TYPE,          GOBLIN_TYPE,        BOSS_TYPE,
    MAP_TYPE,           RETICLE_TYPE,       BULLET_TYPE,
    FIREBALL_TYPE,      BULLET_PICKUP_TYPE, FIREBALL_PICKUP_TYPE,
    HEALTH_PICKUP_TYPE, HUD_TYPE,
};

bool belongsToAGame(const gv::Object& object) {
    for (const std::string& type : ENDED_GAME_TYPES) {
        if (object.getType() == type) {
            return true;
        }
    }
    return false;
}

} // namespace

GameOver::GameOver() {
    setType(GAME_OVER_TYPE);
    playSound(GAME_OVER_SOUND);
    // Without its art the banner gives way to the title at once.
    timeToLive_ = setSprite(GAME_OVER_SPRITE) == 0 ? BANNER_STEPS : 0;
    ViewObject::setLocation(gv::CENTER_CENTER);
    registerInterest(gv::STEP_EVENT);
}

GameOver::~GameOver() {
    // When the program ends, the world deletes everything itself and the title must stay silent.
    if (gv::GameManager::getInstance().getGameOver()) {
        return;
    }
    gv::WorldManager& world = gv::WorldManager::getInstance();
    const gv::ObjectList all = world.getAllObjects(true);
    for (gv::ObjectListIterator it(&all); !it.isDone(); it.next()) {
        gv::Object* object = it.currentObject();
        if (auto* title = dynamic_cast<GameStart*>(object)) {
            title->reopen();
        } else if (belongsToAGame(*object)) {
            world.markForDelete(object);
        }
    }
}

int GameOver::eventHandler(const gv::Event* event) {
    if (event->getType() != gv::STEP_EVENT) {
        return 0;
    }
    timeToLive_--;
    if (timeToLive_ <= 0) {
        gv::WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}

int GameOver::draw() {
    // Its location is a place on the screen, its sprite is drawn in the world.
    return drawAt(gv::viewToWorld(getPosition()));
}
