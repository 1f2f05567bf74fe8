#pragma once

// Pieces the example games share: walls laid out from text, and the direction a key walks in.

#include <string>
#include <vector>

#include "engine/gravlen.h"

// One cell of wall. HARD, so the world manager refuses any HARD object's move into it.
class Wall : public gv::Object {
public:
    explicit Wall(gv::Vector position);
    int draw() override;
};

// Puts a Wall on every '#' of `layout`; character x of row y stands at world cell (x, y).
void buildWalls(const std::vector<std::string>& layout);

// A sprite gives its object a box exactly as large as the picture, and boxes that merely touch
// collide: such an object could never stand right beside a wall, nor plan a path along one. This
// trims the box by a hair on every side.
void trimBox(gv::Object* object);

// One cell in the direction of W, A, S, D or an arrow key; (0, 0) for any other key.
gv::Vector keyDirection(gv::Keyboard::KeyCode key);

// An object the player walks one cell at a time with W, A, S, D or the arrow keys (a held key
// keeps walking, a few cells a second); Q ends the game. Walls stop it: it is HARD, and the world
// manager refuses a HARD object's move into another HARD one.
class Walker : public gv::Object {
public:
    Walker();
    // Keyboard and step events; anything else goes to the base class (which takes path events).
    int eventHandler(const gv::Event* event) override;

private:
    void walk(const gv::EventKeyboard& key);

    // Frames until the next step is allowed.
    int moveCountdown_ = 0;
};

// A label at one of the screen's nine places, showing a number that "gv-view" events tagged with
// `label` set or change. Without a border it takes one row.
gv::ViewObject* addCounter(const std::string& label, gv::ViewObjectLocation location, gv::Color color);
