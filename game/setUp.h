#pragma once

// The dungeon's extent in cells; the map sprite covers it.
constexpr float WORLD_WIDTH = 256;
constexpr float WORLD_HEIGHT = 96;

// The map's sprite file, relative to the data folder. Every copy of the game's data has it, so the
// program looks for it to tell its data folder from other folders.
extern const char* const MAP_SPRITE_FILE;

// Loads every sprite, sound and music of the game under its label, from the data folder. Every
// file that fails to load is reported as a start-up failure naming the file and the loader's
// message; the others are still loaded. Returns 0 when all loaded, -1 otherwise.
int loadResources();

// Everything the program does between the engine's start-up and its game loop: widens the world
// to the dungeon, loads the resources and puts up the title screen. Returns -1, without a title
// screen, when a resource failed to load.
int setUpGame();
