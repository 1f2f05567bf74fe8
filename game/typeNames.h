#pragma once

#include <string>

// The type names by which the game's objects recognise each other (compared exactly).
const std::string GAME_START_TYPE = "GameStart";
const std::string GAME_OVER_TYPE = "GameOver";
const std::string HERO_TYPE = "Hero";
const std::string GOBLIN_TYPE = "Goblin";
const std::string BOSS_TYPE = "Boss";
const std::string BULLET_TYPE = "Bullet";
const std::string FIREBALL_TYPE = "Fireball";
const std::string BULLET_PICKUP_TYPE = "bulletPickup";
const std::string FIREBALL_PICKUP_TYPE = "fireballPickup";
const std::string HEALTH_PICKUP_TYPE = "healthPickup";
const std::string MAP_TYPE = "Map";
const std::string RETICLE_TYPE = "Reticle";
// The heads-up display's elements keep the type of the engine's view objects.
const std::string HUD_TYPE = "ViewObject";
