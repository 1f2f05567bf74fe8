/*
 * Tests of the dungeon hero, run through the GameWorld fixture. HeroTest builds a ringed map with
 * test walls, loads resources, and then creates the Map, the hero, two heads-up counters and the
 * Equipped display before stepping one frame. Each test feeds keys, mouse clicks or hand-made
 * collisions and advances frames. It then checks the hero's position, weapon and sprite label,
 * checks that the counters agree with the hero's own health and ammunition, and checks which
 * objects and logged sounds result. HeroAtTheBoundaryTest reuses startHero on a taller map without
 * walls, so that only the world's boundary limits movement.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/EventCollision.h"
#include "engine/core/LogManager.h"
#include "engine/resources/Sprite.h"
#include "engine/views/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "game/Boss.h"
#include "game/Bullet.h"
#include "game/BulletPickup.h"
#include "game/DungeonHero.h"
#include "game/Equipped.h"
#include "game/Fireball.h"
#include "game/FireballEvent.h"
#include "game/FireballPickup.h"
#include "game/GameOver.h"
#include "game/Goblin.h"
#include "game/HealthPickup.h"
#include "game/Map.h"
#include "game/Reticle.h"
#include "game/resourceLabels.h"
#include "game/setUp.h"
#include "tests/game/GameWorld.h"

namespace {

using gv::Keyboard::KeyAction;
using gv::Keyboard::KeyCode;

// A wall two cells thick from column 40 on rows 80 to 90, and a wall along row 80 above the
// hero's start; open floor elsewhere inside the outer ring.
std::vector<std::pair<int, int>> testWalls() {
    // Cells are given as (column, row) pairs and handed to ringMap, which builds the map with its
    // outer ring.
    std::vector<std::pair<int, int>> walls;
    // Columns 40 and 41 on rows 80 to 90 make a two-cell wall across the hero's row 86, so walking
    // right meets it.
    for (int row = 80; row <= 90; row++) {
        walls.push_back({40, row});
        walls.push_back({41, row});
    }
    // Row 80 from column 5 to 30 lies above the hero's start at (15, 86), so walking up under that
    // span is stopped.
    for (int column = 5; column <= 30; column++) {
        walls.push_back({column, 80});
    }
    return walls;
}

// A hero on its own at its start, with the heads-up display of a game, one frame after its
// creation (as after the frame in which P started the game).
class HeroTest : public GameWorld {
protected:
    // The base set-up runs before startHero, which builds its world on top of it.
    void SetUp() override {
        GameWorld::SetUp();
        // A 256 by 96 map; the reticle's start at (128, 48) is its middle.
        startHero(ringMap(256, 96, testWalls()));
    }

    // The counters start at 100 and 20, matching the hero's starting health and ammunition, so
    // later tests can compare each counter with the hero. The closing frame leaves the tests one
    // frame after creation, which is why the first shot needs only 14 more frames.
    void startHero(const std::vector<std::string>& map) {
        useMap(map);
        loadResources();
        new Map;
        hero = new DungeonHero;
        gv::WorldManager::getInstance().setViewFollowing(hero);
        health = counter(gv::TOP_LEFT, "Health:", 100);
        ammunition = counter(gv::TOP_CENTER, "Ammo:", 20);
        equipped = new Equipped;
        frame();
    }

    // Builds a heads-up counter at a screen corner with a label and starting value; the hero is
    // expected to keep its value in step.
    static gv::ViewObject* counter(gv::ViewObjectLocation location, const std::string& label, int value) {
        auto* view = new gv::ViewObject;
        view->setLocation(location);
        view->setViewString(label);
        view->setValue(value);
        return view;
    }

    // Holds `key` for `count` frames: Press and Hold in the first, Hold in the others.
    void hold(KeyCode held, int count) {
        // The first frame sends Press and then Hold, and every later frame sends only Hold. One
        // frame passes per count, so hold(D, 10) moves the hero from x 15 to 25.
        for (int i = 0; i < count; i++) {
            if (i == 0) {
                key(held, gv::Keyboard::Press);
            }
            key(held, gv::Keyboard::Hold);
            frame();
        }
    }

    // Hands the hero a collision with `other`, as the world does when one walks into the other.
    void touch(gv::Object* other) {
        // The collision names the hero first at the hero's position. Both sides get it directly
        // rather than through the world's collision pass, so their effects show at once, before
        // any frame.
        const gv::EventCollision collision(hero, other, hero->getPosition());
        hero->eventHandler(&collision);
        other->eventHandler(&collision);
    }

    std::string spriteLabel() const { return hero->getAnimation().getSprite()->getLabel(); }

    // A bullet fired in this frame has not moved yet and still sits on the hero (see the (15, 86)
    // check below), so this counts fresh shots only.
    int bulletsAtTheHero() const {
        int count = 0;
        for (const Bullet* bullet : all<Bullet>()) {
            count += bullet->getPosition() == hero->getPosition() ? 1 : 0;
        }
        return count;
    }

    // A view position straight above the hero.
    gv::Vector above() const { return gv::worldToView(hero->getPosition() + gv::Vector(0, -10)); }

    DungeonHero* hero = nullptr;
    gv::ViewObject* health = nullptr;
    gv::ViewObject* ammunition = nullptr;
    Equipped* equipped = nullptr;
};

TEST_F(HeroTest, StartsAsTheGameDescribesIt) {
    EXPECT_EQ(hero->getType(), "Hero");
    EXPECT_EQ(hero->getPosition(), gv::Vector(15, 86));
    EXPECT_EQ(hero->getHealth(), 100);
    EXPECT_EQ(hero->getAmmunition(), 20);
    EXPECT_EQ(hero->getWeapon(), DungeonHero::GUN);
    EXPECT_EQ(hero->getSolidness(), gv::HARD);
    EXPECT_EQ(spriteLabel(), HERO_IDLE_GUN_SPRITE);
    EXPECT_EQ(hero->getAnimation().getSprite()->getTransparency(), ' ');
    ASSERT_NE(hero->getReticle(), nullptr);
    EXPECT_EQ(hero->getReticle()->getPosition(), gv::Vector(128, 48));
}

// Trace: ten frames of D take x from 15 to 25, and the Release frame adds one more step to 26.
// Four frames of A bring it to 22. Three frames of S take y from 86 to 87.5, so a vertical step is
// half a cell.
TEST_F(HeroTest, HoldingAKeyWalksOneStepPerFrameAndTheReleaseOneMore) {
    hold(gv::Keyboard::D, 10);
    EXPECT_EQ(hero->getPosition(), gv::Vector(25, 86));
    key(gv::Keyboard::D, gv::Keyboard::Release);
    frame();
    EXPECT_EQ(hero->getPosition(), gv::Vector(26, 86));

    hold(gv::Keyboard::A, 4);
    EXPECT_EQ(hero->getPosition(), gv::Vector(22, 86));
    hold(gv::Keyboard::S, 3);
    EXPECT_EQ(hero->getPosition(), gv::Vector(22, 87.5f));
}

// D and W are both held, yet only x changes, from 15 to 16.
TEST_F(HeroTest, OnlyOneMovePerFrameWhateverTheKeys) {
    key(gv::Keyboard::D, gv::Keyboard::Press);
    key(gv::Keyboard::W, gv::Keyboard::Press);
    key(gv::Keyboard::D, gv::Keyboard::Hold);
    key(gv::Keyboard::W, gv::Keyboard::Hold);
    frame();
    EXPECT_EQ(hero->getPosition(), gv::Vector(16, 86));
}

TEST_F(HeroTest, WallsStopTheHeroWhereItsBoxWouldCoverThem) {
    // The hero's 5-cell box covers columns x - 3 to x + 1, so the wall at column 40 stops it at 38.
    hold(gv::Keyboard::D, 40);
    EXPECT_EQ(hero->getPosition().getX(), 38);
    // Rows y - 1.5 to y + 0.5 (floored): the wall on row 80 stops it at 82.5.
    hold(gv::Keyboard::A, 10);
    // Ten steps left take x from 38 to 28, which is inside the row-80 wall's span of columns 5 to
    // 30.
    hold(gv::Keyboard::W, 20);
    EXPECT_EQ(hero->getPosition(), gv::Vector(28, 82.5f));
}

// One move shows the walking sprite, five quiet frames keep it, and the sixth frame without a move
// returns to idle.
TEST_F(HeroTest, SpritesFollowWalkingAndResting) {
    frames(5);
    EXPECT_EQ(spriteLabel(), HERO_IDLE_GUN_SPRITE);
    hold(gv::Keyboard::D, 1);
    EXPECT_EQ(spriteLabel(), HERO_WALKING_GUN_SPRITE);
    EXPECT_EQ(hero->getAnimation().getSprite()->getTransparency(), ' ');
    frames(5);
    EXPECT_EQ(spriteLabel(), HERO_WALKING_GUN_SPRITE);
    frame();
    EXPECT_EQ(spriteLabel(), HERO_IDLE_GUN_SPRITE) << "six steps after the last move";

    // A horizontal walk lets the rest count run, so the hero rests at the first step without a move.
    hold(gv::Keyboard::D, 6);
    EXPECT_EQ(spriteLabel(), HERO_WALKING_GUN_SPRITE);
    frame();
    EXPECT_EQ(spriteLabel(), HERO_IDLE_GUN_SPRITE);

    // A vertical walk starts the count afresh with every step.
    hold(gv::Keyboard::S, 6);
    // After six vertical steps, one quiet frame still shows walking, because each vertical step
    // restarted the count.
    frame();
    EXPECT_EQ(spriteLabel(), HERO_WALKING_GUN_SPRITE);
}

// The touch unlocks the fireball and E selects it; seven quiet frames bring the idle fire sprite.
TEST_F(HeroTest, TheSelectedWeaponPicksTheSprites) {
    touch(new FireballPickup(gv::Vector(100, 50)));
    key(gv::Keyboard::E, gv::Keyboard::Press);
    frames(7);
    EXPECT_EQ(spriteLabel(), HERO_IDLE_FIRE_SPRITE);
    hold(gv::Keyboard::D, 1);
    EXPECT_EQ(spriteLabel(), HERO_WALKING_FIRE_SPRITE);
    EXPECT_EQ(hero->getAnimation().getSprite()->getTransparency(), ' ');
}

// After each step the Map holds the hero's current position.
TEST_F(HeroTest, EveryStepBroadcastsThePositionToTheMap) {
    hold(gv::Keyboard::D, 3);
    EXPECT_EQ(only<Map>()->getHeroPosition(), hero->getPosition());
}

// SetUp's frame plus 14 more make the 15 steps the gun waits. The shot then starts on the hero at
// (15, 86) and heads straight up with velocity (0, -1), toward the pointer above. Ammunition falls
// from 20 to 19 on both the hero and its counter.
TEST_F(HeroTest, AClickFiresOneBulletAtThePointerAndCountsIt) {
    click(above());
    EXPECT_EQ(all<Bullet>().size(), 0u) << "a new hero waits 15 steps before its first shot";
    frames(14);
    click(above());
    ASSERT_EQ(all<Bullet>().size(), 1u);
    const Bullet* bullet = all<Bullet>().front();
    EXPECT_EQ(bullet->getPosition(), gv::Vector(15, 86));
    EXPECT_EQ(bullet->getVelocity(), gv::Vector(0, -1));
    EXPECT_EQ(hero->getAmmunition(), 19);
    EXPECT_EQ(ammunition->getValue(), 19);

    // The gun needs 15 steps between shots; a right click never fires.
    for (int i = 1; i < 15; i++) {
        frame();
        click(above());
        mouse(gv::Mouse::Click, gv::Mouse::Right, above());
    }
    EXPECT_EQ(all<Bullet>().size(), 1u);
    frame();
    click(above());
    EXPECT_EQ(all<Bullet>().size(), 2u);
    EXPECT_EQ(ammunition->getValue(), 18);
}

// Three shots 15 frames apart leave 17 rounds, and the pickup adds 10 to give 27.
TEST_F(HeroTest, TheAmmunitionCounterFollowsShotsAndPickups) {
    frames(14);
    for (int shot = 0; shot < 3; shot++) {
        click(above());
        frames(15);
    }
    touch(new BulletPickup(gv::Vector(100, 50)));
    EXPECT_EQ(ammunition->getValue(), 27);
    EXPECT_EQ(hero->getAmmunition(), 27);
}

// Twenty shots empty the gun. The empty click then restarts the countdown, so a click 14 frames
// later fires nothing, and one more frame lets 10 fall to 9.
TEST_F(HeroTest, AnEmptyGunFiresNothingButStillRestartsTheCountdown) {
    frames(14);
    for (int shot = 0; shot < 20; shot++) {
        click(above());
        frames(15);
    }
    EXPECT_EQ(hero->getAmmunition(), 0);
    click(above());
    EXPECT_EQ(bulletsAtTheHero(), 0) << "a new bullet would still be at the hero's position";
    EXPECT_EQ(ammunition->getValue(), 0);

    frames(14);
    touch(new BulletPickup(gv::Vector(100, 50)));
    EXPECT_EQ(ammunition->getValue(), 10);
    click(above());
    EXPECT_EQ(hero->getAmmunition(), 10) << "the empty click restarted the countdown";
    frame();
    click(above());
    EXPECT_EQ(hero->getAmmunition(), 9);
}

// Equipped is first shown the fireball so that a GunEvent sent by E is visible in its text. Before
// the pickup E keeps the gun, and afterwards each Press toggles the weapon while a Hold does not.
TEST_F(HeroTest, EOnlySelectsTheFireballOnceItIsFound) {
    const auto press = [](KeyCode code) { key(code, gv::Keyboard::Press); };
    const FireballEvent showFireball;
    equipped->eventHandler(&showFireball);
    press(gv::Keyboard::E);
    EXPECT_EQ(hero->getWeapon(), DungeonHero::GUN);
    EXPECT_EQ(equipped->getViewString(), "Equipped: Gun") << "E without the power-up still sends a GunEvent";

    touch(new FireballPickup(gv::Vector(100, 50)));
    EXPECT_TRUE(hero->isFireballUnlocked());
    key(gv::Keyboard::E, gv::Keyboard::Hold);
    EXPECT_EQ(hero->getWeapon(), DungeonHero::GUN) << "only a press switches";
    press(gv::Keyboard::E);
    EXPECT_EQ(hero->getWeapon(), DungeonHero::FIREBALL);
    EXPECT_EQ(equipped->getViewString(), "Equipped: Fireball");
    press(gv::Keyboard::E);
    EXPECT_EQ(hero->getWeapon(), DungeonHero::GUN);
    EXPECT_EQ(equipped->getViewString(), "Equipped: Gun");
}

// The fireball starts three cells right of the hero at (18, 86), aimed level at (50, 86), so its
// velocity is (1, 0). Ammunition stays at 20 and no bullet appears.
TEST_F(HeroTest, FireballsCostNothingAndStartBesideTheHero) {
    touch(new FireballPickup(gv::Vector(100, 50)));
    key(gv::Keyboard::E, gv::Keyboard::Press);
    frames(15);
    click(gv::worldToView(gv::Vector(50, 86)));
    ASSERT_EQ(all<Fireball>().size(), 1u);
    EXPECT_EQ(all<Fireball>().front()->getPosition(), gv::Vector(18, 86));
    EXPECT_EQ(all<Fireball>().front()->getVelocity(), gv::Vector(1, 0));
    EXPECT_EQ(hero->getAmmunition(), 20);
    EXPECT_EQ(all<Bullet>().size(), 0u);
}

// One contact: the type given to makeGameObject and the change it should make to health and
// ammunition.
struct ContactCase {
    const char* what;
    int healthChange;
    int ammunitionChange;
};

// Trace of health: 100 - 20 (goblin) + 20 (health) - 20 (dragon) - 20 (fireball) gives 60. Only
// the ammunition pickup changes ammunition, by 10. No case but the FireballPickup unlocks the
// fireball.
TEST_F(HeroTest, WhatEachContactDoesToTheHero) {
    const ContactCase cases[] = {
        {"Goblin", -20, 0}, {"bulletPickup", 0, 10}, {"healthPickup", 20, 0},
        {"Boss", -20, 0},   {"Fireball", -20, 0},    {"Bullet", 0, 0},
    };
    for (const ContactCase& c : cases) {
        const int healthBefore = hero->getHealth();
        const int ammunitionBefore = hero->getAmmunition();
        touch(makeGameObject(c.what, gv::Vector(100, 50)));
        EXPECT_EQ(hero->getHealth() - healthBefore, c.healthChange) << c.what;
        EXPECT_EQ(health->getValue(), hero->getHealth()) << c.what;
        EXPECT_EQ(hero->getAmmunition() - ammunitionBefore, c.ammunitionChange) << c.what;
        EXPECT_EQ(ammunition->getValue(), hero->getAmmunition()) << c.what;
        EXPECT_FALSE(hero->isFireballUnlocked()) << c.what;
    }
    touch(new FireballPickup(gv::Vector(100, 50)));
    EXPECT_TRUE(hero->isFireballUnlocked());
    EXPECT_EQ(health->getValue(), 60);
}

struct SoundCase {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> played;
};

// Log level 5 makes the sounds appear in the log lines that soundsPlayedSince reads from the
// recorded start.
TEST_F(HeroTest, EachActionPlaysTheSoundOfItsLabel) {
    gv::LogManager::getInstance().setLogLevel(5);
    // The shots come first, while nothing but the hero is about; the contacts change no countdown.
    const SoundCase cases[] = {
        {"gun shot",
         [&] {
             frames(14);
             click(above());
         },
         {"Shoot"}},
        {"fireball pickup", [&] { touch(new FireballPickup(gv::Vector(100, 50))); }, {}},
        {"fireball shot",
         [&] {
             key(gv::Keyboard::E, gv::Keyboard::Press);
             frames(15);
             click(above());
         },
         {"Fireball"}},
        {"goblin", [&] { touch(new Goblin(100, 50, 0)); }, {"Death"}},
        {"dragon", [&] { touch(new Boss); }, {}},
        {"fireball", [&] { touch(new Fireball(gv::Vector(100, 50))); }, {}},
        {"health pickup", [&] { touch(new HealthPickup(gv::Vector(100, 50))); }, {"Health"}},
        {"ammunition pickup", [&] { touch(new BulletPickup(gv::Vector(100, 50))); }, {}},
    };
    // The cases share one world in order. The fireball shot relies on the earlier pickup, and each
    // countdown on the frames before it.
    for (const SoundCase& c : cases) {
        const size_t before = logLines().size();
        c.act();
        EXPECT_EQ(soundsPlayedSince(before), c.played) << c.what;
    }
    EXPECT_EQ(all<Bullet>().size(), 1u);
    EXPECT_EQ(all<Fireball>().size(), 2u) << "the one shot and the one that touched the hero";
}

// 100 + 20 + 20 gives 140 with no cap.
TEST_F(HeroTest, HealthHasNoUpperLimit) {
    touch(new HealthPickup(gv::Vector(100, 50)));
    touch(new HealthPickup(gv::Vector(100, 50)));
    EXPECT_EQ(hero->getHealth(), 140);
    EXPECT_EQ(health->getValue(), 140);
}

// The pickup at x 20 blocks the step from 16, yet the contact takes it for 100 + 20 = 120. The
// next step then moves to 17.
TEST_F(HeroTest, WalkingIntoAPickupTakesItButDoesNotStepOntoIt) {
    new HealthPickup(gv::Vector(20, 86));
    hold(gv::Keyboard::D, 1);
    EXPECT_EQ(hero->getPosition(), gv::Vector(16, 86));
    hold(gv::Keyboard::D, 1);
    EXPECT_EQ(hero->getPosition(), gv::Vector(16, 86)) << "the pickup was still HARD in that frame";
    EXPECT_EQ(hero->getHealth(), 120);
    EXPECT_EQ(all<HealthPickup>().size(), 0u);
    hold(gv::Keyboard::D, 1);
    EXPECT_EQ(hero->getPosition(), gv::Vector(17, 86));
}

// Both pickups go in one frame, for 20 + 10 + 10 = 40.
TEST_F(HeroTest, TwoPickupsOnOneCellAreTakenTogether) {
    new BulletPickup(gv::Vector(20, 86));
    new BulletPickup(gv::Vector(20, 86));
    hold(gv::Keyboard::D, 2);
    EXPECT_EQ(hero->getAmmunition(), 40);
    EXPECT_EQ(ammunition->getValue(), 40);
    EXPECT_EQ(all<BulletPickup>().size(), 0u);
}

// Four goblins take 80 health and leave 20. A goblin and a fireball then take it to -20, yet the
// hero stays until the next frame. That frame removes the hero and reticle, raises the GameOver
// banner and leaves the view following nothing.
TEST_F(HeroTest, TheHeroDiesWhenItsHealthIsGoneAndTheBannerGoesUp) {
    for (int i = 0; i < 4; i++) {
        touch(new Goblin(100, 50, 0));
    }
    frame();
    EXPECT_EQ(hero->getHealth(), 20);
    EXPECT_EQ(all<GameOver>().size(), 0u);

    // Hits in the frame of the death still count; the hero goes at the end of the update.
    touch(new Goblin(100, 50, 0));
    touch(new Fireball(gv::Vector(100, 50)));
    EXPECT_EQ(health->getValue(), -20);
    EXPECT_EQ(all<DungeonHero>().size(), 1u);
    frame();
    EXPECT_EQ(all<DungeonHero>().size(), 0u);
    EXPECT_EQ(all<Reticle>().size(), 0u);
    ASSERT_EQ(all<GameOver>().size(), 1u);
    EXPECT_EQ(gv::WorldManager::getInstance().getViewFollowing(), nullptr);
}

// Hold and Release of Q do nothing; only the Press gives up the game.
TEST_F(HeroTest, QGivesUpTheGameOnlyOnItsPress) {
    key(gv::Keyboard::Q, gv::Keyboard::Hold);
    key(gv::Keyboard::Q, gv::Keyboard::Release);
    frame();
    EXPECT_EQ(all<DungeonHero>().size(), 1u);

    key(gv::Keyboard::Q, gv::Keyboard::Press);
    EXPECT_EQ(all<DungeonHero>().size(), 1u) << "deleted only at the end of the frame's update";
    frame();
    EXPECT_EQ(all<DungeonHero>().size(), 0u);
    EXPECT_EQ(all<Reticle>().size(), 0u);
    EXPECT_EQ(all<GameOver>().size(), 1u);
}

// A world taller than the world's boundary, so that the boundary and not the wall test stops a
// vertical step.
class HeroAtTheBoundaryTest : public HeroTest {
protected:
    // The map has no walls and is 120 rows tall, taller than the boundary.
    void SetUp() override {
        GameWorld::SetUp();
        startHero(ringMap(256, 120));
    }
};

// Walking down stops at y 94.5. A refused step still shows the walking sprite and resets the rest
// count.
TEST_F(HeroAtTheBoundaryTest, AStepOutOfTheBoundaryIsRefusedButCountsAsWalking) {
    hold(gv::Keyboard::S, 30);
    EXPECT_EQ(hero->getPosition().getY(), 94.5f) << "y must stay below the boundary's extent - 1";
    frames(7);
    ASSERT_EQ(spriteLabel(), HERO_IDLE_GUN_SPRITE);
    hold(gv::Keyboard::S, 1);
    EXPECT_EQ(spriteLabel(), HERO_WALKING_GUN_SPRITE);
    hold(gv::Keyboard::S, 10);
    EXPECT_EQ(spriteLabel(), HERO_WALKING_GUN_SPRITE) << "each refused step resets the rest count";
    EXPECT_EQ(hero->getPosition().getY(), 94.5f);
}

} // namespace
