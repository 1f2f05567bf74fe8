#include <gtest/gtest.h>

#include <vector>

#include "engine/toolkit/DistanceMap.h"
#include "examples/explorer/explorer.h"
#include "tests/examples/exampleTestSupport.h"

namespace {

class Explorer : public extest::ExampleRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(startExample("explorer"));
        dungeon = setUpExplorer(7);
        ASSERT_EQ(goblins().size(), static_cast<std::size_t>(GOBLIN_COUNT));
    }

    // Sends one key press to the player, as the input manager does.
    static void press(gv::Keyboard::KeyCode key) {
        gv::EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(gv::Keyboard::Press);
        gv::InputManager::getInstance().onEvent(&keyboard);
    }

    // The key that walks from `from` to the neighbouring `to` along a row or a column.
    static gv::Keyboard::KeyCode keyToward(gv::MapCell from, gv::MapCell to) {
        return to.x > from.x   ? gv::Keyboard::D
               : to.x < from.x ? gv::Keyboard::A
               : to.y > from.y ? gv::Keyboard::S
                               : gv::Keyboard::W;
    }

    // The number of steps along rows and columns from every cell to `goal` (the player walks so).
    static std::vector<int> stepsTo(const gv::MapGrid& grid, gv::MapCell goal) {
        std::vector<int> steps(static_cast<std::size_t>(grid.getWidth()) * grid.getHeight(), 1 << 30);
        std::vector<gv::MapCell> wave{goal};
        steps[grid.indexOf(goal)] = 0;
        for (std::size_t i = 0; i < wave.size(); i++) {
            const gv::MapCell at = wave[i];
            for (gv::MapCell next :
                 {gv::MapCell{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y + 1}, {at.x, at.y - 1}}) {
                if (grid.isWalkable(next) && steps[grid.indexOf(next)] > steps[grid.indexOf(at)] + 1) {
                    steps[grid.indexOf(next)] = steps[grid.indexOf(at)] + 1;
                    wave.push_back(next);
                }
            }
        }
        return steps;
    }

    // The screen cell of map cell `cell`.
    static char shown(gv::MapCell cell) { return extest::ExampleRun::cell(cell.x, cell.y + MAP_TOP); }

    Dungeon* dungeon = nullptr;
};

// At the start only what the player sees is drawn; walking toward the farthest room, what was seen
// stays drawn from memory while new cells come into view.
TEST_F(Explorer, FogOfWarShowsWhatIsSeenAndRemembersIt) {
    const gv::GeneratedMap& map = dungeon->map();
    const gv::MapCell start = playerCell();
    const gv::MapCell far = map.rooms.back().centre();
    const std::vector<int> toward = stepsTo(map.grid, far);
    // Clear the way: the goblins would fight the walker.
    for (Goblin* goblin : goblins()) {
        gv::WorldManager::getInstance().markForDelete(goblin);
    }
    bool checkedStart = false;
    auto* script = new extest::Script(2000);
    script->onFrame = [&](int frame) {
        if (frame == 2) {
            EXPECT_EQ(shown(start), '@');
            EXPECT_FALSE(dungeon->isRemembered(far));
            EXPECT_EQ(shown(far), ' ');
            checkedStart = true;
        }
        // One step a few frames apart, along rows and columns only, down the map toward the room.
        if (frame % 5 == 0) {
            const gv::MapCell here = playerCell();
            for (gv::MapCell next : {gv::MapCell{here.x + 1, here.y},
                                     {here.x - 1, here.y},
                                     {here.x, here.y + 1},
                                     {here.x, here.y - 1}}) {
                if (map.grid.isWalkable(next) &&
                    toward[map.grid.indexOf(next)] < toward[map.grid.indexOf(here)]) {
                    press(keyToward(here, next));
                    break;
                }
            }
        }
        return playerCell() == far;
    };
    game().run();
    ASSERT_TRUE(checkedStart);
    ASSERT_EQ(playerCell(), far) << "the walk did not arrive";
    EXPECT_TRUE(dungeon->isRemembered(start));
    EXPECT_FALSE(dungeon->isVisible(start));
    // The start room is drawn from memory, as the map shows it.
    EXPECT_EQ(shown(start), gv::GeneratedMap::FLOOR);
    int remembered = 0;
    int visible = 0;
    for (int y = 0; y < MAP_HEIGHT; y++) {
        for (int x = 0; x < MAP_WIDTH; x++) {
            remembered += dungeon->isRemembered({x, y}) ? 1 : 0;
            visible += dungeon->isVisible({x, y}) ? 1 : 0;
            if (!dungeon->isRemembered({x, y})) {
                EXPECT_EQ(shown({x, y}), ' ') << x << "," << y;
            }
        }
    }
    EXPECT_GT(remembered, visible * 2);
}

// The goblins come for a player who stands still and strike it when beside it.
TEST_F(Explorer, GoblinsChaseAndStrike) {
    std::vector<float> before;
    for (Goblin* goblin : goblins()) {
        before.push_back(dungeon->chase().distance(goblin->cell()));
    }
    auto* script = new extest::Script(2000);
    script->onFrame = [](int frame) {
        return frame > 2 && screenRow(0).find("Health 10") == std::string::npos;
    };
    game().run();
    EXPECT_EQ(screenRow(0).find("Health 10"), std::string::npos) << screenRow(0);
    const std::vector<Goblin*> now = goblins();
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t i = 0; i < now.size(); i++) {
        EXPECT_LT(dungeon->chase().distance(now[i]->cell()), before[i]) << "goblin " << i;
    }
}

// A goblin brought low runs from the player, then comes back once it has recovered.
TEST_F(Explorer, AHurtGoblinFleesAndReturns) {
    Goblin* goblin = goblins().front();
    float nearest = 0;
    float fled = 0;
    auto* script = new extest::Script(2000);
    script->onFrame = [&](int frame) {
        const float distance = dungeon->chase().distance(goblin->cell());
        if (frame == 1) {
            goblin->setHealth(FLEE_HEALTH);
            nearest = distance;
        }
        if (goblin->isFleeing()) {
            fled = std::max(fled, distance);
        }
        return !goblin->isFleeing() && distance < nearest - 3;
    };
    game().run();
    EXPECT_GT(fled, nearest) << "the hurt goblin did not run";
    EXPECT_FALSE(goblin->isFleeing());
    EXPECT_LT(script->getFrame(), 2000) << "the goblin did not come back";
}

// A goblin struck until it has no health left dies, and the counter shows it.
TEST_F(Explorer, StrikingAGoblinKillsIt) {
    Goblin* goblin = goblins().front();
    auto* script = new extest::Script(3);
    script->onFrame = [goblin](int frame) {
        if (frame == 1) {
            for (int i = 0; i < GOBLIN_HEALTH; i++) {
                goblin->strike();
            }
        }
        return false;
    };
    game().run();
    EXPECT_EQ(goblins().size(), static_cast<std::size_t>(GOBLIN_COUNT - 1));
    EXPECT_NE(screenRow(0).find(GOBLIN_COUNTER + " " + std::to_string(GOBLIN_COUNT - 1)), std::string::npos)
        << screenRow(0);
}

} // namespace
