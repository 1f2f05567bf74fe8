#include "game/setUp.h"

#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/world/Box.h"
#include "engine/world/WorldManager.h"
#include "game/GameStart.h"
#include "game/resourceLabels.h"

namespace {

struct Resource {
    const std::string& label;
    const char* file;
};

const Resource SPRITES[] = {
    {MAP_SPRITE, "Sprites/map-final.txt"},
    {HERO_IDLE_FIRE_SPRITE, "Sprites/hero-idle-fire.txt"},
    {HERO_IDLE_GUN_SPRITE, "Sprites/hero-idle-gun.txt"},
    {HERO_WALKING_FIRE_SPRITE, "Sprites/hero-walking-fire.txt"},
    {HERO_WALKING_GUN_SPRITE, "Sprites/hero-walking-gun.txt"},
    {GOBLIN_SPRITE, "Sprites/goblin-spr.txt"},
    {DRAGON_SPRITE, "Sprites/dragon-spr.txt"},
    {TITLE_SPRITE, "Sprites/gamestart-spr.txt"},
    {GAME_OVER_SPRITE, "Sprites/gameover-spr.txt"},
};

const Resource SOUNDS[] = {
    {ROAR_SOUND, "Sounds/DragonRoar.wav"},  {DEATH_SOUND, "Sounds/EnemyDeath.wav"},
    {SHOT_SOUND, "Sounds/Fireball.wav"},    {GAME_OVER_SOUND, "Sounds/GameOver.wav"},
    {WIN_SOUND, "Sounds/GameWin.wav"},      {HEALTH_SOUND, "Sounds/HealthPickup.wav"},
    {FIREBALL_SOUND, "Sounds/Iceball.wav"},
};

const char* const MUSIC_FILE = "Sounds/BackgroundMusic.wav";

} // namespace

void loadResources() {
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    for (const Resource& sprite : SPRITES) {
        resources.loadSprite(sprite.file, sprite.label);
    }
    resources.loadMusic(MUSIC_FILE, TITLE_MUSIC);
    for (const Resource& sound : SOUNDS) {
        resources.loadSound(sound.file, sound.label);
    }
}

void setUpGame() {
    gv::WorldManager::getInstance().setBoundary(gv::Box(gv::Vector(0, 0), WORLD_WIDTH, WORLD_HEIGHT));
    loadResources();
    // The title enters the world in its constructor and lives there for the whole run.
    new GameStart;
}
