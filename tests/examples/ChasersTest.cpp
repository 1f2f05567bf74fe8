#include <gtest/gtest.h>

#include <cmath>

#include "examples/chasers/chasers.h"
#include "tests/examples/exampleTestSupport.h"

namespace {

class Chasers : public extest::ExampleRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(startExample("chasers"));
        ASSERT_EQ(setUpChasers(), 0);
        ASSERT_EQ(monsters().size(), static_cast<std::size_t>(MONSTER_COUNT));
    }

    static std::vector<gv::Object*> monsters() { return extest::objectsOfType("Monster"); }
    static gv::Object* player() { return extest::objectsOfType("Player").front(); }

    // True when a monster stands on a wall's cell.
    static bool monsterInWall() {
        for (gv::Object* monster : monsters()) {
            const gv::Vector at = monster->getPosition();
            for (gv::Object* wall : extest::objectsOfType("Wall")) {
                if (gv::distance(at, wall->getPosition()) < 0.5f) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(Chasers, MonstersCloseInOnAStillPlayerAroundTheWalls) {
    std::vector<float> before;
    for (gv::Object* monster : monsters()) {
        before.push_back(gv::distance(monster->getPosition(), PLAYER_START));
    }
    int mostSearches = 0;
    bool crossedWall = false;
    auto* script = new extest::Script(60);
    script->onFrame = [&](int) {
        mostSearches = std::max(mostSearches, gv::PathManager::getInstance().getSearchCount());
        crossedWall = crossedWall || monsterInWall();
        return false;
    };
    game().run();
    EXPECT_FALSE(crossedWall);
    // The searches end within the frames they were given, yet take turns with each other.
    EXPECT_GE(mostSearches, 1);
    for (std::size_t i = 0; i < before.size(); i++) {
        EXPECT_TRUE(monsters()[i]->getFollowPath()) << "monster " << i;
        EXPECT_LT(gv::distance(monsters()[i]->getPosition(), PLAYER_START), before[i] - 2) << "monster " << i;
    }
    EXPECT_NE(screenRow(0).find(SEARCH_COUNTER), std::string::npos);
    EXPECT_EQ(cell(30, 10), '@');
    // The monsters' sprite flaps between its two frames.
    const gv::Vector monster = monsters().front()->getPosition();
    const char look =
        cell(static_cast<int>(std::lround(monster.getX())), static_cast<int>(std::lround(monster.getY())));
    EXPECT_TRUE(look == 'M' || look == 'W') << look;
}

TEST_F(Chasers, AMonsterThatReachesThePlayerCountsACatchAndGoesHome) {
    auto* script = new extest::Script(900);
    script->onFrame = [](int) {
        return gv::DisplayManager::getInstance().getCellRow(0).find("Caught 1") != std::string::npos;
    };
    game().run();
    ASSERT_LT(script->getFrame(), 900) << screenRow(0);
    // The catching monster is back in its lair: one monster stands far from the player.
    float farthest = 0;
    for (gv::Object* monster : monsters()) {
        farthest = std::max(farthest, gv::distance(monster->getPosition(), player()->getPosition()));
    }
    EXPECT_GT(farthest, 10);
}

TEST_F(Chasers, MonstersFollowThePlayerWhereItWalks) {
    auto* script = new extest::Script(150);
    // Down and left, into the lower-left part of the arena.
    script->hold(1, gv::Keyboard::S, 20);
    script->hold(22, gv::Keyboard::A, 60);
    game().run();
    const gv::Vector walkedTo = player()->getPosition();
    ASSERT_NE(walkedTo, PLAYER_START);
    for (gv::Object* monster : monsters()) {
        const gv::Path path = monster->getPath();
        ASSERT_FALSE(path.getNodes().empty());
        // Every path now leads to where the player went, not to where it started.
        EXPECT_LT(gv::distance(path.getNodes().back(), walkedTo),
                  gv::distance(path.getNodes().back(), PLAYER_START));
    }
}

} // namespace
