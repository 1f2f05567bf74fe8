#pragma once

// The dungeon's extent in cells; the map sprite covers it.
constexpr float WORLD_WIDTH = 256;
constexpr float WORLD_HEIGHT = 96;

// Loads every sprite, sound and music of the game under its label, from files relative to
// the working directory. Failures are logged by the resource manager; the game goes on.
void loadResources();

// Everything the program does between the engine's start-up and its game loop: widens the world
// to the dungeon, loads the resources and puts up the title screen.
void setUpGame();
