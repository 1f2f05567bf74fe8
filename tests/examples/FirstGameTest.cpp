/*
 * Runs the first-game example headless under scripted keys and checks what it draws and how its
 * hero and coins behave. SetUp starts and sets up the example afresh for each test. Each test then
 * queues presses or holds on a Script with a frame limit, calls game().run(), and reads the screen
 * or the world's objects once the run returns.
 */
#include <gtest/gtest.h>

#include "examples/first-game/firstGame.h"
#include "tests/examples/exampleTestSupport.h"

namespace {

using gv::Keyboard::D;
using gv::Keyboard::Q;
using gv::Keyboard::S;

class FirstGame : public extest::ExampleRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(startExample("first-game"));
        ASSERT_EQ(setUpFirstGame(), 0);
        // Exactly one Hero must exist, so hero() can take front() without checking.
        ASSERT_EQ(extest::objectsOfType("Hero").size(), 1u);
    }

    static gv::Object* hero() { return extest::objectsOfType("Hero").front(); }
};

TEST_F(FirstGame, ShowsTheRoomTheHeroFromItsSpriteFileAndTheCounter) {
    auto* script = new extest::Script(3);
    game().run();
    ASSERT_EQ(script->getFrame(), 3);
    // The hero's head (a headless display stops a sprite at its first character), the walls, the
    // coins, the counter and the help line.
    EXPECT_EQ(cell(6, 5), 'o');
    EXPECT_EQ(screenRow(1), std::string(59, '#') + ' ');
    EXPECT_EQ(cell(12, 6), '$');
    EXPECT_NE(screenRow(0).find("Coins 0"), std::string::npos);
    EXPECT_NE(screenRow(19).find("W A S D: walk   Q: quit"), std::string::npos);
}

TEST_F(FirstGame, HeldKeyWalksTheHeroUntilAWallStopsIt) {
    auto* script = new extest::Script(120);
    script->hold(1, D, 110);
    game().run();
    // Row 5 is walled from x = 24 on; the hero is three cells wide.
    EXPECT_EQ(hero()->getPosition(), gv::Vector(22, 5));
    EXPECT_EQ(cell(22, 5), 'o');
    EXPECT_EQ(cell(24, 5), '#');
}

TEST_F(FirstGame, WalkingOntoACoinCountsItAndTakesItAway) {
    const std::size_t coins = extest::objectsOfType("Coin").size();
    auto* script = new extest::Script(60);
    script->press(1, S);
    script->hold(6, D, 20);
    game().run();
    // Exactly one coin must be gone: the walk along row 6 picks up one and no more.
    EXPECT_EQ(extest::objectsOfType("Coin").size(), coins - 1);
    EXPECT_NE(screenRow(0).find("Coins 1"), std::string::npos);
    EXPECT_EQ(screenRow(6).find('$'), std::string::npos);
}

TEST_F(FirstGame, QuitKeyEndsTheGame) {
    auto* script = new extest::Script(1000);
    script->press(5, Q);
    game().run();
    // The run must end in the frame the Q press lands on, long before the 1000-frame limit.
    EXPECT_EQ(script->getFrame(), 5);
}

} // namespace
