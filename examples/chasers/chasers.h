#pragma once

// Chasers: monsters hunt the player through a maze of pillars with the path manager. Each one
// asks for a new path to the player every second; the searches run side by side, a slice of
// each frame at a time, and the counter at the top shows how many are running. A monster that
// reaches the player counts a catch and goes back to its lair. Walk with W, A, S, D or the
// arrow keys; Q quits.

#include "engine/gravlen.h"

const gv::Vector PLAYER_START(30, 10);
const int MONSTER_COUNT = 3;
const std::string CATCH_COUNTER = "Caught";
const std::string SEARCH_COUNTER = "Searching";

// Loads the monster's sprite and builds the arena, the player, the monsters and the counters.
// Call it after GameManager::startUp(), with the example's data folder as working directory.
// Returns 0, or -1 when the sprite cannot be loaded.
int setUpChasers();
