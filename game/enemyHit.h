#pragma once

namespace gv {
class EventCollision;
class Object;
} // namespace gv

// Damage taken by an enemy from one bullet and from one fireball.
constexpr int BULLET_DAMAGE = 6;
constexpr int FIREBALL_DAMAGE = 4;

// What a collision does to a goblin or the dragon: bullets and fireballs cost it health and
// kill it at 0, touching the hero kills it at once, two goblins bumping do nothing.
void hitEnemy(gv::Object& enemy, int& health, const gv::EventCollision& collision);
