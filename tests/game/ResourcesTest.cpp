#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "game/setUp.h"
#include "tests/game/GameWorld.h"

namespace {

// The lines of `lines` that start with one of `prefixes`, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        for (const std::string& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

using ResourcesTest = GameWorld;

// The shipped data must load whole: a sprite, sound or music that fails is only logged, and the
// game then runs on without it.
TEST_F(ResourcesTest, EveryShippedFileLoadsUnderItsLabelInOrder) {
    gv::LogManager::getInstance().setLogLevel(1);
    loadResources();
    const std::vector<std::string> lines = logLines();

    const std::vector<std::string> expected = {
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/map-final.txt'.",
        "ResourceManager::loadSprite(): Sprite 'MapTest' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/hero-idle-fire.txt'.",
        "ResourceManager::loadSprite(): Sprite 'HeroIdleFire' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/hero-idle-gun.txt'.",
        "ResourceManager::loadSprite(): Sprite 'HeroIdleGun' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/hero-walking-fire.txt'.",
        "ResourceManager::loadSprite(): Sprite 'HeroWalkingFire' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/hero-walking-gun.txt'.",
        "ResourceManager::loadSprite(): Sprite 'HeroWalkingGun' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/goblin-spr.txt'.",
        "ResourceManager::loadSprite(): Sprite 'Goblin' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/dragon-spr.txt'.",
        "ResourceManager::loadSprite(): Sprite 'Dragon' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/gamestart-spr.txt'.",
        "ResourceManager::loadSprite(): Sprite 'gamestart' loaded.",
        "ResourceManager::loadSprite(): Loading sprite 'Sprites/gameover-spr.txt'.",
        "ResourceManager::loadSprite(): Sprite 'gameover' loaded.",
        "ResourceManager::loadMusic(): Music 'BGM' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Roar' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Death' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Shoot' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Gameover' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Win' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Health' successfully loaded.",
        "ResourceManager::loadSound(): Sound 'Fireball' successfully loaded.",
    };
    EXPECT_EQ(linesStartingWith(lines, {"ResourceManager::loadSprite(): Loading sprite",
                                        "ResourceManager::loadSprite(): Sprite",
                                        "ResourceManager::loadMusic(): Music",
                                        "ResourceManager::loadSound(): Sound"}),
              expected);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
    }
}

} // namespace
