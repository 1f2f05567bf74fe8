/*
 * Checks loadResources() against the game's data folder. With every shipped file present, it
 * checks the logged load lines. With files missing or broken, it checks the reports, the start-up
 * failure and what still loads. The second test loads from a linked copy of the data folder and
 * then restores the default data search, so later tests find the shipped data again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/platform/paths.h"
#include "engine/resources/ResourceManager.h"
#include "game/resourceLabels.h"
#include "game/setUp.h"
#include "tests/game/GameWorld.h"
#include "tests/support/TempDir.h"

namespace {

// The lines of `lines` that start with one of `prefixes`, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& prefixes) {
    // rfind(prefix, 0) can match only at position 0, so it is a starts-with test. The break keeps
    // a line that matches two prefixes from being added twice.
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
    // The log level is set before loading so the loader's lines are written where logLines()
    // collects them.
    gv::LogManager::getInstance().setLogLevel(1);
    loadResources();
    const std::vector<std::string> lines = logLines();

    // Each sprite logs two lines, a loading line with its path and a loaded line with its label;
    // music and each sound log one line. The list follows load order: map, four hero sprites,
    // goblin, dragon, start and game-over screens, music, then seven sounds.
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
    // Only lines with these four prefixes are compared, so other log output cannot disturb the
    // order check. The loop below then rejects any error or warning anywhere in the log.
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

// Every file that does not load is reported with the loader's line and what to do, the first one
// kept as the start-up failure; the rest still load, and the game does not start.
TEST_F(ResourcesTest, EveryFileThatDoesNotLoadIsReportedAndRefusesTheStart) {
    // A linked copy lets single files be removed or replaced without touching the shipped data.
    const gvtest::LinkedCopy data(gv::currentFolder());
    data.remove("Sprites/goblin-spr.txt");
    data.write("Sprites/dragon-spr.txt", "<HEADER>\nframes 1\nwidth 3\nheight 1\n</HEADER>\n<BODY>\nab\nend\n"
                                         "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n");
    // The file exists but is not audio, so the sound loader's format error is the one reported.
    data.write("Sounds/Iceball.wav", "not a sound");
    // Points the data search at the copy alone, found by the map sprite file, and the located
    // result must match before loading goes on.
    gv::setDataSearch({data.path()}, MAP_SPRITE_FILE);
    ASSERT_EQ(gv::locateDataFolder(), "");
    // Clears any failure left by earlier tests so that the start-up failure checked below comes
    // from this load.
    gv::clearStartUpFailure();

    // Loading returns -1, yet all three failures are logged, so it does not stop at the first bad
    // file.
    EXPECT_EQ(loadResources(), -1);
    // Restores the default search right away, before any expectation can fail, so later tests use
    // the shipped data folder.
    gv::setDataSearch({}, "");
    gv::locateDataFolder();

    const std::string spriteFix = "; restore the file, or run gv-sprite-check on it to see every fault.";
    const std::string goblin = data.path("Sprites/goblin-spr.txt");
    const std::string dragon = data.path("Sprites/dragon-spr.txt");
    const std::string iceball = data.path("Sounds/Iceball.wav");
    // Sprite failures wrap the loader's own message and end with the sprite advice. The sound
    // failure wraps SFML's message and ends with advice to restore the file.
    const std::vector<std::string> failures = {
        "loadResources(): Error! Cannot load sprite file '" + goblin +
            "' (ResourceManager::loadSprite(): Error! Cannot open file '" + goblin + "')" + spriteFix,
        "loadResources(): Error! Cannot load sprite file '" + dragon +
            "' (Error! Line 7: Line length is 2 (frame width is 3))" + spriteFix,
        "loadResources(): Error! Cannot load sound file '" + iceball +
            "' (SFML: Failed to open sound file \"" + iceball +
            "\" (format not supported)); restore the file from the game's data.",
    };
    EXPECT_EQ(linesStartingWith(logLines(), {"loadResources()"}), failures);
    // Only the first failure, the missing goblin sprite, is kept as the start-up failure.
    EXPECT_EQ(gv::startUpFailure(), failures[0]);
    gv::clearStartUpFailure();
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    // Intact files still load, namely the map and the game-over sprite and sound, while the
    // fireball sound stays absent.
    EXPECT_NE(resources.getSprite(MAP_SPRITE), nullptr);
    EXPECT_NE(resources.getSprite(GAME_OVER_SPRITE), nullptr);
    EXPECT_NE(resources.getSound(GAME_OVER_SOUND), nullptr);
    EXPECT_EQ(resources.getSound(FIREBALL_SOUND), nullptr);
}

} // namespace
