#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "examples/roguelike/roguelike.h"
#include "tests/examples/exampleTestSupport.h"

namespace {

using roguelike::Goblin;
using roguelike::goblins;

// The colours the roguelike draws with (kept apart from its own: the test says what the player must see).
const sf::Color LIT_FLOOR(70, 55, 30);
const sf::Color DIM_FLOOR(15, 15, 35);
const sf::Color DIM_WALL(35, 35, 60);
const sf::Color HERO_INK(255, 230, 0);

class Roguelike : public extest::ExampleRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(startExample("roguelike"));
        hero = roguelike::setUpRoguelike(11);
        cave = dynamic_cast<roguelike::Cave*>(extest::objectsOfType("Cave").front());
        ASSERT_EQ(goblins().size(), static_cast<std::size_t>(roguelike::GOBLIN_COUNT));
    }

    // One keystroke, as the input manager delivers it.
    static void type(gv::Keyboard::KeyCode key) {
        const gv::EventKeyTyped typed(key);
        gv::InputManager::getInstance().onEvent(&typed);
    }
    // Plays `frames` frames, so that what was typed is drawn, and one more to show the last drawn.
    void play(int frames) {
        auto* script = new extest::Script(frames + 1);
        game().run();
        game().setGameOver(false);
        // Done: it must not end the next run.
        script->setActive(false);
        gv::WorldManager::getInstance().markForDelete(script);
    }
    void clearGoblins() {
        for (Goblin* goblin : goblins()) {
            gv::WorldManager::getInstance().markForDelete(goblin);
        }
        play(1);
    }
    // Moves the hero to `cell` as a start would.
    void putHero(gv::MapCell cell) {
        hero->setPosition(gv::cellToWorld(cell));
        cave->heroAt(cell);
    }

    static gv::DisplayManager& display() { return gv::DisplayManager::getInstance(); }

    roguelike::Hero* hero = nullptr;
    roguelike::Cave* cave = nullptr;
};

const gv::MapCell STEPS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
const gv::Keyboard::KeyCode STEP_KEYS[] = {gv::Keyboard::W, gv::Keyboard::S, gv::Keyboard::A,
                                           gv::Keyboard::D};

// The hero and the goblins stand on the lit floor's colour: a character drawn without a
// background keeps the one drawn beneath it. The panel is a double box titled in UTF-8.
TEST_F(Roguelike, CreaturesKeepTheFloorUnderThemAndThePanelIsABox) {
    play(2);
    const gv::MapCell at = hero->cell();
    EXPECT_EQ(display().getCellCodePoint(at.x, at.y), U'@');
    EXPECT_EQ(display().getCellColor(at.x, at.y), HERO_INK);
    EXPECT_EQ(display().getCellBackground(at.x, at.y), LIT_FLOOR);
    // A goblin brought into view, beside the hero on the floor.
    for (std::size_t i = 0; i < 4; i++) {
        const gv::MapCell next{at.x + STEPS[i].x, at.y + STEPS[i].y};
        if (cave->map().grid.isWalkable(next)) {
            goblins().front()->setPosition(gv::cellToWorld(next));
            play(1);
            EXPECT_EQ(display().getCellCodePoint(next.x, next.y), U'g');
            EXPECT_EQ(display().getCellBackground(next.x, next.y), LIT_FLOOR);
            break;
        }
    }
    EXPECT_NE(screenRow(0).find("╔═ Grüße ═"), std::string::npos) << screenRow(0);
    EXPECT_NE(screenRow(23).find("╚══"), std::string::npos) << screenRow(23);
    EXPECT_NE(screenRow(2).find("║ Health: 20"), std::string::npos) << screenRow(2);
    EXPECT_EQ(display().getCellCodePoint(roguelike::PANEL_LEFT, 5), U'║');
}

// Several keystrokes in one frame are several turns: each one walks a cell (or waits at a wall).
TEST_F(Roguelike, EveryKeystrokeIsATurnHoweverManyInAFrame) {
    clearGoblins();
    const gv::MapGrid& grid = cave->map().grid;
    gv::MapCell expected = hero->cell();
    const int route[] = {3, 3, 3, 1, 1, 2, 0, 3, 3, 1, 2, 2};
    for (int step : route) {
        type(STEP_KEYS[step]);
        const gv::MapCell next{expected.x + STEPS[step].x, expected.y + STEPS[step].y};
        expected = grid.isWalkable(next) ? next : expected;
    }
    play(1);
    EXPECT_EQ(hero->getTurns(), 12);
    EXPECT_EQ(hero->cell(), expected);
    EXPECT_NE(screenRow(3).find("Turns: 12"), std::string::npos) << screenRow(3);
}

// Walking away, cells seen at the start are drawn from memory in the dim colours; the never seen
// stay blank.
TEST_F(Roguelike, RememberedCellsAreDrawnDimAndUnseenOnesBlank) {
    clearGoblins();
    const gv::MapGrid& grid = cave->map().grid;
    std::vector<gv::MapCell> seenAtStart;
    for (int y = 0; y < roguelike::MAP_HEIGHT; y++) {
        for (int x = 0; x < roguelike::MAP_WIDTH; x++) {
            if (cave->explored().isVisible({x, y})) {
                seenAtStart.push_back({x, y});
            }
        }
    }
    // Away from the start, down the distance map turned around.
    gv::DistanceMap fromStart;
    fromStart.compute(grid, hero->cell());
    auto rememberedOnly = [&] {
        for (gv::MapCell cell : seenAtStart) {
            if (cave->explored().state(cell) == gv::ExploredCells::REMEMBERED) {
                return cell;
            }
        }
        return gv::MapCell{-1, -1};
    };
    for (int turn = 0; turn < 200 && rememberedOnly().x < 0; turn++) {
        const gv::MapCell here = hero->cell();
        int best = 0;
        for (int i = 1; i < 4; i++) {
            const gv::MapCell a{here.x + STEPS[i].x, here.y + STEPS[i].y};
            const gv::MapCell b{here.x + STEPS[best].x, here.y + STEPS[best].y};
            if (grid.isWalkable(a) &&
                (!grid.isWalkable(b) || fromStart.distance(a) > fromStart.distance(b))) {
                best = i;
            }
        }
        type(STEP_KEYS[best]);
    }
    play(1);
    const gv::MapCell remembered = rememberedOnly();
    ASSERT_GE(remembered.x, 0) << "nothing seen at the start went out of view";
    const sf::Color dim = grid.isWalkable(remembered) ? DIM_FLOOR : DIM_WALL;
    EXPECT_EQ(display().getCellBackground(remembered.x, remembered.y), dim);
    EXPECT_EQ(display().getCellBackground(hero->cell().x, hero->cell().y), LIT_FLOOR);
    for (int y = 0; y < roguelike::MAP_HEIGHT; y++) {
        for (int x = 0; x < roguelike::MAP_WIDTH; x++) {
            if (!cave->explored().isKnown({x, y})) {
                EXPECT_EQ(display().getCellCodePoint(x, y), U' ') << x << "," << y;
            }
        }
    }
}

// A hero who waits at a wall is hunted down: every goblin comes closer each turn until beside
// the hero, then bites. Walking into a goblin strikes it until it dies.
TEST_F(Roguelike, GoblinsComeDownTheDistanceMapBiteAndDieOfStrikes) {
    const gv::MapGrid& grid = cave->map().grid;
    int wallSide = -1;
    for (int y = 0; y < grid.getHeight() && wallSide < 0; y++) {
        for (int x = 0; x < grid.getWidth() && wallSide < 0; x++) {
            if (grid.isWalkable({x, y}) && !grid.isWalkable({x - 1, y})) {
                putHero({x, y});
                wallSide = 2;
            }
        }
    }
    ASSERT_EQ(wallSide, 2);
    auto goblinOn = [](gv::MapCell cell) {
        for (Goblin* goblin : goblins()) {
            if (goblin->cell() == cell) {
                return true;
            }
        }
        return false;
    };
    for (int turn = 0; turn < 80 && hero->getHealth() == roguelike::HERO_HEALTH; turn++) {
        std::vector<gv::MapCell> before;
        for (Goblin* goblin : goblins()) {
            before.push_back(goblin->cell());
        }
        type(gv::Keyboard::A);
        const std::vector<Goblin*> now = goblins();
        for (std::size_t i = 0; i < now.size(); i++) {
            const gv::DistanceMap& toHero = cave->toHero();
            // Closer, unless already beside the hero (it bites) or another goblin stands in its way.
            const bool beside = toHero.distance(before[i]) < 1.5f;
            const bool blocked = goblinOn(toHero.downhill(grid, before[i])) && now[i]->cell() == before[i];
            EXPECT_TRUE(toHero.distance(now[i]->cell()) < toHero.distance(before[i]) || beside || blocked)
                << "goblin " << i << " on turn " << turn;
        }
    }
    EXPECT_LT(hero->getHealth(), roguelike::HERO_HEALTH);
    // The goblin beside the hero, struck until it dies (a sword does 2 or 3, a goblin has 3).
    Goblin* target = nullptr;
    int toward = -1;
    for (Goblin* goblin : goblins()) {
        for (int i = 0; i < 4 && target == nullptr; i++) {
            if (goblin->cell() == gv::MapCell{hero->cell().x + STEPS[i].x, hero->cell().y + STEPS[i].y}) {
                target = goblin;
                toward = i;
            }
        }
    }
    if (target == nullptr) {
        target = goblins().front();
        toward = 3;
        target->setPosition(gv::cellToWorld({hero->cell().x + 1, hero->cell().y}));
        ASSERT_TRUE(grid.isWalkable(target->cell()));
    }
    const std::size_t alive = goblins().size();
    type(STEP_KEYS[toward]);
    type(STEP_KEYS[toward]);
    EXPECT_EQ(goblins().size(), alive - 1);
}

} // namespace
