#pragma once

// The first game: walk the hero (W, A, S, D or the arrow keys) round a walled room and pick up
// every coin; Q quits. The pieces are in firstGame.cpp, main() in main.cpp.

#include "engine/gravlen.h"

// Where the hero starts; the tests walk it from here.
const gv::Vector HERO_START(6, 5);

// Loads the hero's sprite and builds the room, the coins, the hero and the counter.
// Call it after GameManager::startUp(), with the example's data folder as working directory.
// Returns 0, or -1 when the sprite cannot be loaded.
int setUpFirstGame();
