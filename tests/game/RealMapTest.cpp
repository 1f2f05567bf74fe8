/*
 * Loads the shipped data through the game's own setup, starts a game, and checks what the start
 * placed: the map size, the hero's start, every enemy patrol, and every pickup's cell and
 * reachability. HeroReach flood-fills the hero's possible positions, using Map::overlapsMap as the
 * wall test. Reach is then judged by box intersection against the places that fill produced.
 * Patrols are checked by running frames and counting changes of each enemy's patrol code.
 */
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "engine/resources/Frame.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sprite.h"
#include "engine/world/Box.h"
#include "engine/world/geometry.h"
#include "game/Boss.h"
#include "game/BulletPickup.h"
#include "game/DungeonHero.h"
#include "game/FireballPickup.h"
#include "game/GameStart.h"
#include "game/Goblin.h"
#include "game/HealthPickup.h"
#include "game/Map.h"
#include "game/setUp.h"
#include "tests/game/GameWorld.h"

// The shipped map and sprites against every placement of a game, with the game's own wall test
// and the real sprite boxes.
namespace {

// The object's box is relative to the object, so its corner is shifted by `position`; its width
// and height are kept.
gv::Box worldBox(const gv::Object* object, gv::Vector position) {
    const gv::Box box = object->getBox();
    return gv::Box(box.getCorner() + position, box.getHorizontal(), box.getVertical());
}

// Every place the hero can walk to from where it stands: a cell sideways or half a cell up or
// down at a time, wherever its box covers no wall and the world's boundary lets it.
class HeroReach {
public:
    // Breadth-first from the hero's start. Each place taken from the queue tries four steps, and a
    // step is kept when it lies strictly inside the bounds and the hero's box there overlaps no
    // wall. The bounds are exclusive, so x must be above -1 and below WORLD_WIDTH - 1, and y
    // likewise.
    explicit HeroReach(const DungeonHero* hero) : hero_(hero) {
        std::queue<gv::Vector> open;
        visit(hero->getPosition(), open);
        const gv::Vector steps[] = {{1, 0}, {-1, 0}, {0, 0.5f}, {0, -0.5f}};
        while (!open.empty()) {
            const gv::Vector from = open.front();
            open.pop();
            for (const gv::Vector& step : steps) {
                const gv::Vector to = from + step;
                const bool inside = to.getX() > -1 && to.getX() < WORLD_WIDTH - 1 && to.getY() > -1 &&
                                    to.getY() < WORLD_HEIGHT - 1;
                if (inside && !Map::overlapsMap(hero, to)) {
                    visit(to, open);
                }
            }
        }
    }

    // Whether the hero's box can touch `target` from some place it reaches.
    bool touches(const gv::Box& target) const {
        // Tries each reached place in turn and stops at the first where the hero's shifted box
        // meets the target.
        for (const gv::Vector& place : reached_) {
            if (gv::boxIntersectsBox(worldBox(hero_, place), target)) {
                return true;
            }
        }
        return false;
    }

    size_t count() const { return reached_.size(); }

private:
    void visit(gv::Vector place, std::queue<gv::Vector>& open) {
        // Keys a place by its integer column and by twice its row, so half-cell rows stay
        // distinct. For example, y 3.5 gives 7 and y 4 gives 8.
        const auto key = std::make_pair(static_cast<int>(place.getX()), static_cast<int>(place.getY() * 2));
        if (seen_.count(key) != 0) {
            return;
        }
        seen_[key] = true;
        reached_.push_back(place);
        open.push(place);
    }

    const DungeonHero* hero_;
    // Only the presence of a key is read; the stored bool is never looked at.
    std::map<std::pair<int, int>, bool> seen_;
    // Every visited place in visiting order, used by touches and count.
    std::vector<gv::Vector> reached_;
};

class RealMapTest : public GameWorld {
protected:
    // Loads the game's resources and starts a game before the hero is looked up. The sprite
    // assertion stops the test early, with a hint, when the map did not load.
    void SetUp() override {
        GameWorld::SetUp();
        setUpGame();
        ASSERT_NE(gv::ResourceManager::getInstance().getSprite("MapTest"), nullptr) << "run from data/";
        only<GameStart>()->startGame();
        hero = only<DungeonHero>();
    }

    // The map's character at frame cell (column, row).
    static char mapCell(int column, int row) {
        // The first frame's text is stored row by row, so cell (column, row) is at column + row *
        // width. With width 256, cell (3, 2) is index 515.
        const gv::Frame frame = gv::ResourceManager::getInstance().getSprite("MapTest")->getFrame(0);
        return frame.getText()[static_cast<size_t>(column + row * frame.getWidth())];
    }

    // Every goblin and the dragon.
    static std::vector<gv::Object*> enemies() {
        // Goblins first, then bosses. The patrol test compares this list's size with 17 both
        // before and after running.
        std::vector<gv::Object*> found;
        for (Goblin* goblin : all<Goblin>()) {
            found.push_back(goblin);
        }
        for (Boss* dragon : all<Boss>()) {
            found.push_back(dragon);
        }
        return found;
    }

    DungeonHero* hero = nullptr;
};

TEST_F(RealMapTest, CoversTheWorldAndTheHeroStartsOnFloor) {
    const gv::Sprite* map = gv::ResourceManager::getInstance().getSprite("MapTest");
    EXPECT_EQ(map->getWidth(), 256);
    EXPECT_EQ(map->getHeight(), 96);
    EXPECT_FALSE(Map::overlapsMap(hero, hero->getPosition()));
}

// A change of patrol code counts as a turn, so at least two turns within 2000 frames means the
// enemy turned at both ends. The closing checks also require all 17 enemies still present and the
// hero still at 100 health.
TEST_F(RealMapTest, EveryPatrolTurnsAtBothEndsWithoutEverTouchingAWall) {
    const std::vector<gv::Object*> patrolling = enemies();
    ASSERT_EQ(patrolling.size(), 17u);
    std::map<gv::Object*, int> codes;
    std::map<gv::Object*, int> turns;
    // Anything that is not a Goblin is cast as a Boss; enemies() only ever returns those two
    // kinds.
    const auto codeOf = [](gv::Object* enemy) {
        const auto* goblin = dynamic_cast<Goblin*>(enemy);
        return goblin != nullptr ? goblin->getPatrolCode() : dynamic_cast<Boss*>(enemy)->getPatrolCode();
    };
    for (gv::Object* enemy : patrolling) {
        codes[enemy] = codeOf(enemy);
        ASSERT_FALSE(Map::overlapsMap(enemy, enemy->getPosition()))
            << enemy->getType() << " starts on a wall at " << enemy->getPosition().getX() << ", "
            << enemy->getPosition().getY();
    }
    // Long enough for the longest patrol line to be walked end to end twice.
    for (int step = 0; step < 2000; step++) {
        frame();
        for (gv::Object* enemy : patrolling) {
            const gv::Vector at = enemy->getPosition();
            ASSERT_FALSE(Map::overlapsMap(enemy, at))
                << enemy->getType() << " from " << enemy->getId() << " on a wall at " << at.getX() << ", "
                << at.getY() << " on step " << step;
            // Compares with the previous frame's code before storing the new one.
            turns[enemy] += codeOf(enemy) != codes[enemy] ? 1 : 0;
            codes[enemy] = codeOf(enemy);
        }
    }
    EXPECT_EQ(enemies().size(), 17u) << "no enemy met the hero";
    EXPECT_EQ(hero->getHealth(), 100);
    for (gv::Object* enemy : patrolling) {
        EXPECT_GE(turns[enemy], 2) << enemy->getType() << " " << enemy->getId() << " must turn at both ends";
    }
}

// Requires the flood fill to reach more than 1000 places. Then all 14 pickups must sit on a blank
// map cell, the cell above must be blank too because of the one-row drawing offset, and the hero's
// box must be able to touch each pickup.
TEST_F(RealMapTest, EveryPickupLiesOnOpenFloorWithinTheHerosReach) {
    const HeroReach reach(hero);
    EXPECT_GT(reach.count(), 1000u);
    std::vector<gv::Object*> pickups;
    for (gv::Object* pickup : all<HealthPickup>()) {
        pickups.push_back(pickup);
    }
    for (gv::Object* pickup : all<FireballPickup>()) {
        pickups.push_back(pickup);
    }
    for (gv::Object* pickup : all<BulletPickup>()) {
        pickups.push_back(pickup);
    }
    ASSERT_EQ(pickups.size(), 14u);
    for (const gv::Object* pickup : pickups) {
        // Truncates the position to the map cell it lies in.
        const int column = static_cast<int>(pickup->getPosition().getX());
        const int row = static_cast<int>(pickup->getPosition().getY());
        const std::string where =
            pickup->getType() + " at " + std::to_string(column) + ", " + std::to_string(row);
        EXPECT_EQ(mapCell(column, row), ' ') << where << " lies on a wall";
        // The map draws frame row r on screen row r + 1.
        EXPECT_EQ(mapCell(column, row - 1), ' ') << where << " is drawn over a wall";
        EXPECT_TRUE(reach.touches(worldBox(pickup, pickup->getPosition()))) << where << " is out of reach";
    }
    // Enemies are checked the same way, so none patrols where the hero could never meet it.
    for (const gv::Object* enemy : enemies()) {
        EXPECT_TRUE(reach.touches(worldBox(enemy, enemy->getPosition())))
            << enemy->getType() << " " << enemy->getId() << " is out of reach";
    }
}

} // namespace
