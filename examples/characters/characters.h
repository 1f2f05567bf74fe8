#pragma once

// The characters example: a panel framed in box drawing and shading, a coloured image drawn in
// REXPaint (Art/emblem.xp, written from emblem.txt by gv-xp-write), and a line of text in
// several alphabets; Q quits. The pieces are in characters.cpp, main() in main.cpp.

#include <string>

#include "engine/gravlen.h"

// Where the panel, the image and the text stand.
const gv::Vector PANEL_CENTRE(30, 10);
const gv::Vector EMBLEM_CENTRE(30, 10);
const gv::Vector CAPTION_CENTRE(30, 14);
// The text under the image, UTF-8.
const std::string CAPTION = "Grüße · Ωμέγα · Жар-птица · ←↑→↓";

// Loads the panel's sprite file and the image, and builds the panel, the image, the text and the
// help line. Call it after GameManager::startUp(), with the example's data folder as working
// directory. Returns 0, or -1 when a sprite cannot be loaded.
int setUpCharacters();
