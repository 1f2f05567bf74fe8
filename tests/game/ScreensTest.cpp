/*
 * Tests the dungeon's title screen, starting a game, the heads-up display, the game-over banner
 * and the return to the title. Each test injects keys with key() and advances the loop with
 * frame() or frames(), then checks the world's objects by type name and the engine singletons'
 * state. The title is found once in SetUp and stays in the world for the whole test, inactive
 * while a game runs. A second fixture checks the title and banner with no resources loaded.
 */
#include <gtest/gtest.h>

#include <SFML/Audio/SoundSource.hpp>

#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/resources/Music.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sound.h"
#include "engine/views/ViewObject.h"
#include "engine/world/Box.h"
#include "engine/world/WorldManager.h"
#include "game/Boss.h"
#include "game/BulletPickup.h"
#include "game/DungeonHero.h"
#include "game/Equipped.h"
#include "game/FireballPickup.h"
#include "game/GameOver.h"
#include "game/GameStart.h"
#include "game/Goblin.h"
#include "game/HealthPickup.h"
#include "game/Map.h"
#include "game/Reticle.h"
#include "game/setUp.h"
#include "tests/game/GameWorld.h"

namespace {

// Returns the status of the music labelled "BGM". A missing resource counts as Stopped, so a world
// without loaded music compares cleanly instead of dereferencing null.
sf::SoundSource::Status titleMusic() {
    const gv::Music* music = gv::ResourceManager::getInstance().getMusic("BGM");
    return music != nullptr ? music->getMusic().getStatus() : sf::SoundSource::Stopped;
}

// The real program between start-up and its loop: the dungeon's world, all resources, the title.
class ScreensTest : public GameWorld {
protected:
    // The order matters: GameWorld::SetUp must start the engine before setUpGame fills the world,
    // and only then can only<GameStart>() find the single title.
    void SetUp() override {
        GameWorld::SetUp();
        setUpGame();
        title = only<GameStart>();
    }

    // Sends P as pressed and then held before running one frame, the events a key gives as it goes
    // down and stays down.
    void pressP() {
        key(gv::Keyboard::P, gv::Keyboard::Press);
        key(gv::Keyboard::P, gv::Keyboard::Hold);
        frame();
    }

    // What one game puts in the world, by type name.
    void expectOneGame(const char* when) {
        // Counts go by getType() strings, so each line checks one kind of game object; `when`
        // tells which call site failed.
        EXPECT_EQ(countType("Map"), 1) << when;
        EXPECT_EQ(countType("Hero"), 1) << when;
        EXPECT_EQ(countType("Reticle"), 1) << when;
        EXPECT_EQ(countType("Goblin"), 16) << when;
        EXPECT_EQ(countType("Boss"), 1) << when;
        EXPECT_EQ(countType("healthPickup"), 4) << when;
        EXPECT_EQ(countType("fireballPickup"), 3) << when;
        EXPECT_EQ(countType("bulletPickup"), 7) << when;
        // The three heads-up counters; the title is still in the world but must be inactive.
        EXPECT_EQ(countType("ViewObject"), 3) << when;
        EXPECT_EQ(countType("GameStart"), 1) << when;
        EXPECT_FALSE(title->isActive()) << when;
    }

    // Set in SetUp and owned by the world; it stays valid because the title is never removed
    // during a test.
    GameStart* title = nullptr;
};

TEST_F(ScreensTest, TheTitleShowsCentredWithItsMusic) {
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getType(), "GameStart");
    EXPECT_EQ(title->getViewString(), "Press P to start, Q to quit");
    EXPECT_EQ(title->getColor(), gv::YELLOW);
    EXPECT_EQ(title->getLocation(), gv::CENTER_CENTER);
    EXPECT_EQ(title->getAnimation().getSprite()->getLabel(), "gamestart");
    EXPECT_EQ(titleMusic(), sf::SoundSource::Playing);
    // setUpGame sets the world's boundary to 256 by 96.
    EXPECT_EQ(gv::WorldManager::getInstance().getBoundary(), gv::Box(gv::Vector(0, 0), 256, 96));
}

// Ten more held frames and a release follow the first press; if the title reacted to holds or
// releases, expectOneGame would find two maps, two heroes and so on.
TEST_F(ScreensTest, PStartsExactlyOneGameHoweverLongItIsHeld) {
    pressP();
    for (int i = 0; i < 10; i++) {
        key(gv::Keyboard::P, gv::Keyboard::Hold);
        frame();
    }
    key(gv::Keyboard::P, gv::Keyboard::Release);
    frame();
    expectOneGame("after holding P");
    EXPECT_EQ(gv::WorldManager::getInstance().getViewFollowing(), only<DungeonHero>());
    EXPECT_EQ(titleMusic(), sf::SoundSource::Playing) << "paused by the title, resumed by the hero";
    EXPECT_FALSE(gv::GameManager::getInstance().getGameOver());
}

TEST_F(ScreensTest, TheHeadsUpDisplayStartsFull) {
    pressP();
    std::vector<gv::ViewObject*> counters;
    // Keeps only objects whose type name is exactly "ViewObject"; the checks below then rely on
    // them coming in the order Health, Ammo, Equipped.
    for (gv::ViewObject* view : all<gv::ViewObject>()) {
        if (view->getType() == "ViewObject") {
            counters.push_back(view);
        }
    }
    // ASSERT stops the test before counters[0] to counters[2] are read if fewer than three were
    // found.
    ASSERT_EQ(counters.size(), 3u);
    EXPECT_EQ(counters[0]->getViewString(), "Health:");
    EXPECT_EQ(counters[0]->getValue(), 100);
    EXPECT_EQ(counters[0]->getLocation(), gv::TOP_LEFT);
    EXPECT_EQ(counters[1]->getViewString(), "Ammo:");
    EXPECT_EQ(counters[1]->getValue(), 20);
    EXPECT_EQ(counters[1]->getLocation(), gv::TOP_CENTER);
    EXPECT_EQ(counters[2]->getViewString(), "Equipped: Gun");
    EXPECT_EQ(counters[2]->getLocation(), gv::TOP_RIGHT);
    for (const gv::ViewObject* counter : counters) {
        EXPECT_EQ(counter->getColor(), gv::YELLOW);
        EXPECT_TRUE(counter->getBorder());
    }
}

// The same key does two things: during a game the hero handles Q, removing itself and raising the
// banner; once the banner ends and the title is active again, Q sets game over.
TEST_F(ScreensTest, QOnTheTitleEndsTheProgramButDuringAGameGoesToTheHero) {
    pressP();
    key(gv::Keyboard::Q, gv::Keyboard::Press);
    // Game over is not set by the press alone, because the title is inactive during a game.
    EXPECT_FALSE(gv::GameManager::getInstance().getGameOver());
    frame();
    EXPECT_EQ(countType("Hero"), 0);
    EXPECT_EQ(countType("GameOver"), 1);

    key(gv::Keyboard::Q, gv::Keyboard::Press);
    EXPECT_FALSE(gv::GameManager::getInstance().getGameOver()) << "the title is away during the banner";
    // One hundred frames cover the banner's time to live, after which the title is active again.
    frames(100);
    ASSERT_TRUE(title->isActive());
    key(gv::Keyboard::Q, gv::Keyboard::Release);
    // No frame runs after the release, so game over is set while the key event is being delivered.
    EXPECT_TRUE(gv::GameManager::getInstance().getGameOver()) << "any action of Q will do";
}

// The banner is created in the frame that handles Q, with a time to live of 100. After 99 more
// frames it is still there; the hundredth frame removes it and reactivates the title.
TEST_F(ScreensTest, TheBannerShowsForOneHundredStepsThenTheTitleReturnsAlone) {
    pressP();
    frames(5);
    key(gv::Keyboard::Q, gv::Keyboard::Press);
    frame();
    GameOver* banner = only<GameOver>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getType(), "GameOver");
    EXPECT_EQ(banner->getTimeToLive(), 100);
    EXPECT_EQ(banner->getLocation(), gv::CENTER_CENTER);
    EXPECT_EQ(banner->getAnimation().getSprite()->getLabel(), "gameover");
    EXPECT_EQ(gv::ResourceManager::getInstance().getSound("Gameover")->getSound().getStatus(),
              sf::SoundSource::Playing);

    frames(99);
    ASSERT_EQ(all<GameOver>().size(), 1u);
    EXPECT_FALSE(title->isActive());
    frame();
    EXPECT_EQ(all<GameOver>().size(), 0u);
    EXPECT_TRUE(title->isActive());
    EXPECT_EQ(titleMusic(), sf::SoundSource::Playing);
    // Nothing of the ended game is left: no actors, no pickups, no stale heads-up display.
    EXPECT_EQ(gv::WorldManager::getInstance().getAllObjects(true).getCount(), 1);
}

// The first game is changed by pressing D before giving up. The second game must still have every
// object, with the hero back at its start position rather than where the first game left it.
TEST_F(ScreensTest, AGameAfterAGameIsAsCompleteAsTheFirst) {
    pressP();
    key(gv::Keyboard::D, gv::Keyboard::Press);
    frame();
    key(gv::Keyboard::Q, gv::Keyboard::Press);
    // 101 frames: one in which Q removes the hero and raises the banner, then 100 for the banner.
    frames(101);
    ASSERT_TRUE(title->isActive());
    pressP();
    expectOneGame("second game");
    EXPECT_EQ(only<DungeonHero>()->getPosition(), gv::Vector(15, 86));
}

// The game ends by setting game over directly, as the window's close button does. No banner is
// raised, so the title's music is not restarted during shutdown.
TEST_F(ScreensTest, ClosingTheWindowDuringAGamePutsUpNoBanner) {
    pressP();
    frames(3);
    // Raises the log level so that sound lookups and music playing are logged, which makes their
    // absence checkable.
    gv::LogManager::getInstance().setLogLevel(5);
    // The window's close button sets game over; the frame ends and the engine shuts down.
    gv::GameManager::getInstance().setGameOver(true);
    frame();
    shutDown();
    EXPECT_EQ(countLogLines("ResourceManager::getSound(): Looking for sound 'Gameover'."), 0);
    EXPECT_EQ(countLogLines("Music::play(): Playing music."), 0)
        << "no banner reopens the title on the way out";
    // Shutdown leaves no objects at all, not even the title.
    EXPECT_EQ(gv::WorldManager::getInstance().getAllObjects(true).getCount(), 0);
}

// The view has scrolled with the hero, so drawing at world coordinates would put the art
// elsewhere. Each object's first art character must appear in the screen cell computed from its
// position.
TEST_F(ScreensTest, TheTitleAndBannerAreDrawnOnScreenWhereverTheViewIs) {
    pressP();
    key(gv::Keyboard::Q, gv::Keyboard::Press);
    frame();
    const gv::Box view = gv::WorldManager::getInstance().getView();
    ASSERT_NE(view.getCorner(), gv::Vector(0, 0)) << "the hero's start scrolls the view";

    // Headless, a sprite's drawing stops at its first character: the top-left corner of the art.
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    // Top-left cell from the centre: centre minus half of (size - 1), plus 0.5 and truncated to
    // round. For example, centre x 40 and width 11 gives 40 - 5 + 0.5 = 35.5, so column 35; width
    // 10 gives 36.5 - 0.5, so column 36.
    const auto topLeftOnScreen = [](const gv::Object* object) {
        const gv::Sprite* sprite = object->getAnimation().getSprite();
        const gv::Vector centre = object->getPosition();
        return std::make_pair(static_cast<int>(centre.getX() - (sprite->getWidth() - 1) * 0.5f + 0.5f),
                              static_cast<int>(centre.getY() - (sprite->getHeight() - 1) * 0.5f + 0.5f));
    };
    GameOver* banner = only<GameOver>();
    banner->draw();
    // Presents the drawn frame so getCellCharacter reads what was drawn.
    display.presentFrame();
    auto corner = topLeftOnScreen(banner);
    EXPECT_EQ(display.getCellCharacter(corner.first, corner.second),
              banner->getAnimation().getSprite()->getFrame(0).getText()[0]);

    title->draw();
    display.presentFrame();
    corner = topLeftOnScreen(title);
    EXPECT_EQ(display.getCellCharacter(corner.first, corner.second),
              title->getAnimation().getSprite()->getFrame(0).getText()[0]);
}

// A title and a banner without any resources loaded.
class BannerWithoutArtTest : public GameWorld {};

// Without loaded art the banner starts with a time to live of 0, so the very next frame removes it
// and reactivates the title.
TEST_F(BannerWithoutArtTest, GivesWayToTheTitleAtOnce) {
    GameStart* title = new GameStart;
    // Inactive, as during a game, so that the banner's reactivation of the title can be seen.
    title->setActive(false);
    GameOver* banner = new GameOver;
    EXPECT_EQ(banner->getTimeToLive(), 0);
    frame();
    EXPECT_EQ(all<GameOver>().size(), 0u);
    EXPECT_TRUE(title->isActive());
}

} // namespace
