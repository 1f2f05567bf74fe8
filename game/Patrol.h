#pragma once

namespace gv {
class Object;
}

// Walks an enemy back and forth along a straight line: every third step it looks a little
// ahead and either sets its velocity that way or, finding a wall, turns round. In between the
// world keeps moving the enemy by its velocity.
class Patrol {
public:
    // Codes: -2 right, 2 left, -1 down, 1 up; any other code stands still. Negating a code
    // reverses it. `logMoves` writes the goblins' trace lines.
    Patrol(int code, bool logMoves);

    // One game step of `owner`.
    void step(gv::Object& owner);

    int getCode() const { return code_; }

private:
    void move(gv::Object& owner);

    int code_;
    bool logMoves_;
    int moveSlowdown_ = 2;
    int moveCountdown_ = 2;
};
