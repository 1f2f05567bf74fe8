/*
 * Tests of the goblin and the dragon (Boss) on an open map, driven through the GameWorld fixture.
 * EnemyTest builds the map with optional walls. It hands an enemy a collision in which the other
 * object is named first, broadcasts the hero's position as a PlayerEvent, and makes bare objects
 * of a chosen type. Tests advance frames and check positions, velocities, patrol codes, health,
 * log lines and fireballs. Enemies are deleted at the end of a frame, so survival is checked after
 * a frame by looking the pointer up among the world's objects.
 */
#include <gtest/gtest.h>

#include "engine/core/EventCollision.h"
#include "engine/core/LogManager.h"
#include "engine/world/WorldManager.h"
#include "game/Boss.h"
#include "game/Fireball.h"
#include "game/Goblin.h"
#include "game/Map.h"
#include "game/PlayerEvent.h"
#include "game/setUp.h"
#include "tests/game/GameWorld.h"
#include "tests/support/VectorExpect.h"

namespace {

// Enemies alone on an open map (plus whatever walls a test adds), with the game's sprites.
class EnemyTest : public GameWorld {
protected:
    // With no walls given, only the outer ring of a 256 by 96 map bounds the enemies.
    void startMap(const std::vector<std::pair<int, int>>& walls = {}) {
        useMap(ringMap(256, 96, walls));
        loadResources();
        new Map;
    }

    // Hands `enemy` a collision with `other`, naming `other` first as when it moved into the enemy.
    static void hit(gv::Object* enemy, gv::Object* other) {
        // Only the enemy gets the event; `other` never sees it.
        const gv::EventCollision collision(other, enemy, enemy->getPosition());
        enemy->eventHandler(&collision);
    }

    // Tells the world where the hero is, as the hero's step does.
    static void heroAt(gv::Vector position) {
        const PlayerEvent event(position);
        gv::WorldManager::getInstance().onEvent(&event);
    }

    // A bare object of the type, which is all an enemy looks at in a collision.
    static gv::Object* objectOfType(const std::string& type) {
        auto* object = new gv::Object;
        object->setType(type);
        return object;
    }

    // Compares pointers without dereferencing `object`, which may already have been deleted.
    template <class T> static bool alive(const T* object) {
        for (const T* candidate : all<T>()) {
            if (candidate == object) {
                return true;
            }
        }
        return false;
    }
};

// Code 2 moves left at 0.5 a step, but only every third step logs a move. After frame 3 x is
// 248.5, and three more steps at the kept velocity bring it to 247.
TEST_F(EnemyTest, AGoblinMakesAPatrolMoveEveryThirdStep) {
    startMap();
    Goblin* goblin = new Goblin(249, 6, 2);
    EXPECT_EQ(goblin->getType(), "Goblin");
    frames(2);
    EXPECT_EQ(goblin->getPosition(), gv::Vector(249, 6));
    EXPECT_EQ(countLogLines("MOVING A GOBLIN"), 0);
    frame();
    EXPECT_EQ(countLogLines("MOVING A GOBLIN"), 1);
    EXPECT_EQ(goblin->getVelocity(), gv::Vector(-0.5f, 0));
    EXPECT_EQ(goblin->getPosition(), gv::Vector(248.5f, 6));
    frames(3);
    EXPECT_EQ(countLogLines("MOVING A GOBLIN"), 2);
    EXPECT_EQ(goblin->getPosition(), gv::Vector(247, 6));
}

// Code -1 heads down at 0.25 a step.
TEST_F(EnemyTest, AGoblinTurnsAtAWallAndKeepsItsOldCourseUntilItsNextMove) {
    // The goblin's 5 by 3 box at (50, 50) covers columns 47 to 51 and rows 48 to 50; the wall
    // lies beyond its first probe (rows 50 to 52) but within its second.
    startMap({{49, 53}});
    Goblin* goblin = new Goblin(50, 50, -1);
    frames(3);
    EXPECT_EQ(goblin->getVelocity(), gv::Vector(0, 0.25f));
    EXPECT_EQ(countLogLines("GOBLIN OVERLAPPED MAP!!"), 0);
    frames(3);
    EXPECT_EQ(countLogLines("GOBLIN OVERLAPPED MAP!!"), 1);
    EXPECT_EQ(goblin->getPatrolCode(), 1);
    EXPECT_EQ(goblin->getPosition(), gv::Vector(50, 51)) << "still going down after the turn";
    frames(3);
    EXPECT_EQ(goblin->getVelocity(), gv::Vector(0, -0.25f));
    EXPECT_FALSE(Map::overlapsMap(goblin, goblin->getPosition()));
}

// Over 300 steps the goblin turns at least four times and never overlaps a wall. It stays between
// x 44 and 57.5.
TEST_F(EnemyTest, PatrolsGoBackAndForthBetweenWalls) {
    // Walls on columns 40 and 59 across the goblin's rows. Between its looks ahead a goblin
    // walks 1.5 cells, so an end wall must stand where a look finds it before the goblin walks
    // into it: 41 or 60 would be walked into.
    std::vector<std::pair<int, int>> walls;
    for (int row = 45; row <= 55; row++) {
        walls.push_back({40, row});
        walls.push_back({59, row});
    }
    startMap(walls);
    Goblin* goblin = new Goblin(50, 50, 2);
    float least = 50;
    float most = 50;
    int turns = 0;
    int code = goblin->getPatrolCode();
    for (int i = 0; i < 300; i++) {
        frame();
        ASSERT_FALSE(Map::overlapsMap(goblin, goblin->getPosition())) << "step " << i;
        least = std::min(least, goblin->getPosition().getX());
        most = std::max(most, goblin->getPosition().getX());
        turns += goblin->getPatrolCode() != code ? 1 : 0;
        code = goblin->getPatrolCode();
    }
    EXPECT_GE(turns, 4);
    EXPECT_EQ(least, 44);
    EXPECT_EQ(most, 57.5f);
}

// Code 3 never moves, yet every third step still logs a move, so nine frames log three.
TEST_F(EnemyTest, CodesOutsideThePatrolTableStandStill) {
    startMap();
    Goblin* goblin = new Goblin(50, 50, 3);
    frames(9);
    EXPECT_EQ(goblin->getPosition(), gv::Vector(50, 50));
    EXPECT_EQ(countLogLines("MOVING A GOBLIN"), 3);
}

// The types that hit one fresh goblin, with its health afterwards and whether a frame removes it.
struct HitCase {
    const char* name;
    std::vector<std::string> hits;
    int health;
    bool dies;
};

// A bullet costs 6 and a fireball 4, the hero kills without any cost, and another goblin costs
// nothing. Each hitting object is marked for deletion, and a survivor is removed so the next case
// starts alone.
TEST_F(EnemyTest, HitsCostHealthAndKill) {
    startMap();
    const HitCase cases[] = {
        {"one bullet", {"Bullet"}, 6, false},
        {"two bullets", {"Bullet", "Bullet"}, 0, true},
        {"two fireballs", {"Fireball", "Fireball"}, 4, false},
        {"three fireballs", {"Fireball", "Fireball", "Fireball"}, 0, true},
        {"the hero", {"Hero"}, 12, true},
        {"another goblin", {"Goblin", "Goblin", "Goblin"}, 12, false},
    };
    for (const HitCase& c : cases) {
        Goblin* goblin = new Goblin(100, 50, 0);
        for (const std::string& type : c.hits) {
            gv::Object* other = objectOfType(type);
            hit(goblin, other);
            gv::WorldManager::getInstance().markForDelete(other);
        }
        EXPECT_EQ(goblin->getHealth(), c.health) << c.name;
        frame();
        EXPECT_EQ(alive(goblin), !c.dies) << c.name;
        if (alive(goblin)) {
            gv::WorldManager::getInstance().markForDelete(goblin);
            frame();
        }
    }
}

// Eight bullets leave 2 health and a ninth kills. Twelve fireballs leave the second dragon alive
// and a thirteenth kills it.
TEST_F(EnemyTest, TheDragonTakesNineBulletsOrThirteenFireballs) {
    startMap();
    Boss* dragon = new Boss;
    for (int i = 0; i < 8; i++) {
        hit(dragon, objectOfType("Bullet"));
    }
    EXPECT_EQ(dragon->getHealth(), 2);
    frame();
    ASSERT_TRUE(alive(dragon));
    hit(dragon, objectOfType("Bullet"));
    frame();
    EXPECT_FALSE(alive(dragon));

    Boss* second = new Boss;
    for (int i = 0; i < 12; i++) {
        hit(second, objectOfType("Fireball"));
    }
    frame();
    ASSERT_TRUE(alive(second));
    hit(second, objectOfType("Fireball"));
    frame();
    EXPECT_FALSE(alive(second));
}

// It starts at (220, 48) with code 1, and its first patrol move is upward at 0.25 a step.
TEST_F(EnemyTest, TheDragonPatrolsUpFromItsLair) {
    startMap();
    Boss* dragon = new Boss;
    EXPECT_EQ(dragon->getType(), "Boss");
    EXPECT_EQ(dragon->getPosition(), gv::Vector(220, 48));
    EXPECT_EQ(dragon->getPatrolCode(), 1);
    frames(3);
    EXPECT_EQ(dragon->getVelocity(), gv::Vector(0, -0.25f));
    EXPECT_EQ(countLogLines("MOVING A GOBLIN"), 0) << "the dragon moves silently";
}

struct BreathCase {
    const char* where;
    gv::Vector heroFromDragon;
    bool breathes;
};

// A breath leaves from (bx + 8, by) along the normalized direction to the hero. A hero 10 cells
// above still draws fire, but 11 above does not, and neither does one to the left.
TEST_F(EnemyTest, TheDragonBreathesFireOnlyAtAHeroOnItsRightAndNotFarAbove) {
    startMap();
    const BreathCase cases[] = {
        {"right and below", gv::Vector(10, 2), true},
        {"right and a little above", gv::Vector(6, -10), true},
        {"level, right on it", gv::Vector(0, 0), true},
        {"to the left", gv::Vector(-1, 0), false},
        {"far above", gv::Vector(6, -11), false},
    };
    for (const BreathCase& c : cases) {
        Boss* dragon = new Boss;
        for (int i = 0; i < 59; i++) {
            heroAt(dragon->getPosition() + c.heroFromDragon);
            frame();
        }
        EXPECT_EQ(all<Fireball>().size(), 0u) << c.where << ": not before the 60th step";
        // The position is read just before the 60th step because the dragon patrols between
        // breaths.
        const gv::Vector lair = dragon->getPosition();
        heroAt(lair + c.heroFromDragon);
        frame();
        ASSERT_EQ(all<Fireball>().size(), c.breathes ? 1u : 0u) << c.where;
        if (c.breathes) {
            gv::Vector direction = c.heroFromDragon;
            direction.normalize();
            const Fireball* fireball = all<Fireball>().front();
            gvtest::expectVector(fireball->getVelocity(), direction, c.where);
            // Started at (bx + 8, by) and moved once in the update of its frame.
            gvtest::expectVector(fireball->getPosition(), gv::Vector(lair.getX() + 8, lair.getY()) + direction,
                       c.where);
        }
        // The dragon and its fireballs are removed so the next case counts from zero.
        for (gv::Object* object : all<gv::Object>()) {
            if (object->getType() == "Boss" || object->getType() == "Fireball") {
                gv::WorldManager::getInstance().markForDelete(object);
            }
        }
        frame();
    }
}

// Never told of the hero, it keeps (0, 0), which lies to its left, so it never breathes.
TEST_F(EnemyTest, TheDragonIgnoresTheHeroUntilItHearsOfIt) {
    startMap();
    Boss* dragon = new Boss;
    EXPECT_EQ(dragon->getHeroPosition(), gv::Vector(0, 0));
    frames(200);
    EXPECT_EQ(all<Fireball>().size(), 0u);
}

// The first breath comes at step 60, then none for 59 steps, and the next at step 120.
TEST_F(EnemyTest, TheDragonBreathesAtMostOnceEverySixtySteps) {
    startMap();
    Boss* dragon = new Boss;
    const auto stepWithHeroBelow = [&] {
        heroAt(dragon->getPosition() + gv::Vector(0, 30));
        frame();
    };
    gv::LogManager::getInstance().setLogLevel(5);
    for (int i = 0; i < 60; i++) {
        stepWithHeroBelow();
    }
    ASSERT_EQ(all<Fireball>().size(), 1u);
    EXPECT_EQ(soundsPlayedSince(0), std::vector<std::string>{"Fireball"})
        << "its breath is the fireball's sound";
    gv::WorldManager::getInstance().markForDelete(all<Fireball>().front());
    for (int i = 0; i < 59; i++) {
        stepWithHeroBelow();
        ASSERT_EQ(all<Fireball>().size(), 0u) << "step " << 61 + i;
    }
    stepWithHeroBelow();
    EXPECT_EQ(all<Fireball>().size(), 1u);
}

} // namespace
