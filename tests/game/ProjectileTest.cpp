/*
 * Checks how bullets, fireballs and the three pickups respond to collisions, to leaving the world,
 * to movement and to drawing. Each test builds objects in the shared game world and advances it
 * with frame(). Removal is checked only after a frame, because objects are marked for deletion and
 * inWorld scans the live object list. Each case removes both of its objects with removeIfThere and
 * runs one more frame, so the next case does not meet them.
 */
#include <gtest/gtest.h>

#include "engine/core/EventCollision.h"
#include "engine/core/EventOut.h"
#include "engine/display/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/Bullet.h"
#include "game/BulletPickup.h"
#include "game/Fireball.h"
#include "tests/game/GameWorld.h"

namespace {

class ProjectileTest : public GameWorld {
protected:
    // Builds a bare object that carries only a type name, so a collision can be staged against any
    // kind without that kind's own behaviour. It is made spectral, unlike the SOFT projectiles
    // checked below.
    static gv::Object* objectOfType(const std::string& type) {
        auto* object = new gv::Object;
        object->setType(type);
        object->setSolidness(gv::SPECTRAL);
        return object;
    }

    // Marks the object only if it is still in the world, so an object the event already removed is
    // not marked a second time.
    static void removeIfThere(gv::Object* object) {
        if (inWorld(object)) {
            gv::WorldManager::getInstance().markForDelete(object);
        }
    }

    // Compares pointers against every live object, so a pointer to an already deleted object is
    // only compared and never dereferenced.
    static bool inWorld(const gv::Object* object) {
        for (const gv::Object* candidate : all<gv::Object>()) {
            if (candidate == object) {
                return true;
            }
        }
        return false;
    }
};

// Every kind is placed at the same point, (40, 10), by its type name.
gv::Object* makeSmallObject(const std::string& kind) { return makeGameObject(kind, gv::Vector(40, 10)); }

struct ContactCase {
    const char* kind;
    const char* other;
    // Whether the object under test is expected to be gone from the world after the contact.
    bool removed;
};

// Each pair runs twice, with the object under test first and then second in the collision, so its
// handler must check both sides. The handler reports 1 whether or not it removes itself; for
// example, a bullet meeting the hero returns 1 but stays.
TEST_F(ProjectileTest, EachSmallObjectRemovesItselfOnlyOnTheContactsThatConcernIt) {
    const ContactCase cases[] = {
        {"Bullet", "Goblin", true},       {"Bullet", "Boss", true},
        {"Bullet", "Hero", false},        {"Bullet", "bulletPickup", false},
        {"Fireball", "Goblin", true},     {"Fireball", "Boss", true},
        {"Fireball", "Hero", true},       {"Fireball", "Bullet", false},
        {"bulletPickup", "Hero", true},   {"bulletPickup", "Goblin", false},
        {"fireballPickup", "Hero", true}, {"fireballPickup", "Bullet", false},
        {"healthPickup", "Hero", true},   {"healthPickup", "Fireball", false},
    };
    for (const ContactCase& c : cases) {
        for (bool moverFirst : {true, false}) {
            gv::Object* object = makeSmallObject(c.kind);
            EXPECT_EQ(object->getType(), c.kind);
            gv::Object* other = objectOfType(c.other);
            const gv::EventCollision collision(moverFirst ? object : other, moverFirst ? other : object,
                                               object->getPosition());
            EXPECT_EQ(object->eventHandler(&collision), 1) << c.kind << " with " << c.other;
            // Deletion takes effect on the next frame, so presence is checked only after it.
            frame();
            EXPECT_EQ(inWorld(object), !c.removed) << c.kind << " with " << c.other;
            removeIfThere(object);
            removeIfThere(other);
            // Flushes the cleanup before the next case builds new objects at the same point.
            frame();
        }
    }
}

// Only Bullet and Fireball handle the out-of-world event, returning 1 and leaving the world; the
// pickups return 0 and stay.
TEST_F(ProjectileTest, ProjectilesLeaveAtTheEdgeOfTheWorldButPickupsIgnoreIt) {
    const gv::EventOut out;
    for (const char* kind : {"Bullet", "Fireball", "bulletPickup", "fireballPickup", "healthPickup"}) {
        gv::Object* object = makeSmallObject(kind);
        const bool projectile = std::string(kind) == "Bullet" || std::string(kind) == "Fireball";
        EXPECT_EQ(object->eventHandler(&out), projectile ? 1 : 0) << kind;
        frame();
        EXPECT_EQ(inWorld(object), !projectile) << kind;
        removeIfThere(object);
        frame();
    }
}

// At speed 1 straight up from y 86, 86 moves bring the bullet to y 0, still inside the world. The
// 87th move would take it to y -1, and it is gone.
TEST_F(ProjectileTest, ABulletFiredUpFromTheHerosStartLeavesOnItsEightySeventhMove) {
    Bullet* bullet = new Bullet(gv::Vector(15, 86));
    EXPECT_EQ(bullet->getSolidness(), gv::SOFT);
    bullet->setSpeed(1);
    bullet->setVelocity(gv::Vector(0, -1));
    frames(86);
    ASSERT_TRUE(inWorld(bullet));
    EXPECT_EQ(bullet->getPosition(), gv::Vector(15, 0));
    frame();
    EXPECT_FALSE(inWorld(bullet));
}

TEST_F(ProjectileTest, AFireballStartsThreeCellsRightOfItsShooter) {
    // The constructor shifts the given position three cells in x, so (10, 20) becomes (13, 20).
    Fireball* fireball = new Fireball(gv::Vector(10, 20));
    EXPECT_EQ(fireball->getPosition(), gv::Vector(13, 20));
    EXPECT_EQ(fireball->getSpeed(), 1);
    EXPECT_EQ(fireball->getSolidness(), gv::SOFT);
    // Aimed at its own place: no direction, so it stays until something removes it.
    fireball->setVelocity(gv::Vector(0, 0));
    frames(3);
    EXPECT_EQ(fireball->getPosition(), gv::Vector(13, 20));
}

// Six frames at one cell each take the bullet from x 10, past the pickup at 13, to x 16. Passing
// through removes neither object.
TEST_F(ProjectileTest, ABulletFliesThroughAPickupAndBothStay) {
    Bullet* bullet = new Bullet(gv::Vector(10, 20));
    bullet->setVelocity(gv::Vector(1, 0));
    BulletPickup* pickup = new BulletPickup(gv::Vector(13, 20));
    frames(6);
    EXPECT_TRUE(inWorld(pickup));
    ASSERT_TRUE(inWorld(bullet));
    EXPECT_EQ(bullet->getPosition(), gv::Vector(16, 20));
}

struct LookCase {
    const char* kind;
    char character;
    sf::Color color;
};

// Draws one object at a time and reads the presented frame back at the object's view cell. Bullet
// and fireball share 'o' and differ only in colour.
TEST_F(ProjectileTest, EachDrawsItsOwnCharacterInItsColour) {
    const LookCase cases[] = {
        {"Bullet", 'o', sf::Color::Yellow},        {"Fireball", 'o', sf::Color::Red},
        {"bulletPickup", 'A', sf::Color::Yellow},  {"fireballPickup", 'F', sf::Color::Red},
        {"healthPickup", '+', sf::Color::Magenta},
    };
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    for (const LookCase& c : cases) {
        gv::Object* object = makeSmallObject(c.kind);
        object->draw();
        display.presentFrame();
        // World positions must be converted to a view cell before the display buffer can be read.
        const gv::Vector cell = gv::worldToView(object->getPosition());
        const int x = static_cast<int>(cell.getX());
        const int y = static_cast<int>(cell.getY());
        EXPECT_EQ(display.getCellCharacter(x, y), c.character) << c.kind;
        EXPECT_EQ(display.getCellColor(x, y), c.color) << c.kind;
        gv::WorldManager::getInstance().markForDelete(object);
        frame();
    }
}

} // namespace
