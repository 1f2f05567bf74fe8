/*
 * Moves an owner along one axis by code. step counts down and calls move on every third step. move
 * looks up the code's heading, probes for a wall with Map::overlapsMap, and either sets the
 * owner's velocity or negates the code. Between moves, the world keeps moving the owner by its
 * velocity.
 */
#include "game/Patrol.h"

#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "game/Map.h"

namespace {

// The probe offsets differ by direction: right and down look 2 cells ahead, left looks 2 back, and
// up looks only 1.
struct Heading {
    int code;
    gv::Vector probe;
    gv::Vector velocity;
};

// Where each code looks for a wall, relative to the position, and how fast it goes.
const Heading HEADINGS[] = {
    {-2, gv::Vector(2, 0), gv::Vector(0.5f, 0)},
    {2, gv::Vector(-2, 0), gv::Vector(-0.5f, 0)},
    {-1, gv::Vector(0, 2), gv::Vector(0, 0.25f)},
    {1, gv::Vector(0, -1), gv::Vector(0, -0.25f)},
};

// Null for any code outside the table; move then returns without touching the velocity.
const Heading* headingOf(int code) {
    for (const Heading& heading : HEADINGS) {
        if (heading.code == code) {
            return &heading;
        }
    }
    return nullptr;
}

} // namespace

Patrol::Patrol(int code, bool logMoves) : code_(code), logMoves_(logMoves) {}

// The countdown starts at 2 and runs 1, 0, -1: it moves on -1 and resets to 2, so moves come three
// steps apart.
void Patrol::step(gv::Object& owner) {
    moveCountdown_--;
    if (moveCountdown_ >= 0) {
        return;
    }
    moveCountdown_ = moveSlowdown_;
    move(owner);
}

void Patrol::move(gv::Object& owner) {
    if (logMoves_) {
        gv::LogManager::getInstance().writeLog("MOVING A GOBLIN");
    }
    const Heading* heading = headingOf(code_);
    if (heading == nullptr) {
        return;
    }
    if (Map::overlapsMap(&owner, owner.getPosition() + heading->probe)) {
        if (logMoves_) {
            gv::LogManager::getInstance().writeLog("GOBLIN OVERLAPPED MAP!!");
        }
        // The velocity is left as it was; the reversed heading takes effect at the next move,
        // three steps later.
        code_ = -code_;
        return;
    }
    // Horizontal headings go 0.5 cells per step and vertical ones 0.25.
    owner.setVelocity(heading->velocity);
}
