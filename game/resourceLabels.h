#pragma once

#include <string>

// Labels under which the game's sprites, sounds and music are loaded and looked up.
const std::string MAP_SPRITE = "MapTest";
const std::string HERO_IDLE_FIRE_SPRITE = "HeroIdleFire";
const std::string HERO_IDLE_GUN_SPRITE = "HeroIdleGun";
const std::string HERO_WALKING_FIRE_SPRITE = "HeroWalkingFire";
const std::string HERO_WALKING_GUN_SPRITE = "HeroWalkingGun";
const std::string GOBLIN_SPRITE = "Goblin";
const std::string DRAGON_SPRITE = "Dragon";
const std::string TITLE_SPRITE = "gamestart";
const std::string GAME_OVER_SPRITE = "gameover";

const std::string TITLE_MUSIC = "BGM";

const std::string ROAR_SOUND = "Roar";
const std::string DEATH_SOUND = "Death";
// The gun's shot (the file is named after fire, the label is what counts).
const std::string SHOT_SOUND = "Shoot";
const std::string GAME_OVER_SOUND = "Gameover";
const std::string WIN_SOUND = "Win";
const std::string HEALTH_SOUND = "Health";
const std::string FIREBALL_SOUND = "Fireball";
