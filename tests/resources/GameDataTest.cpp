/*
 * Loads every file under the game's Sprites and Sounds folders through the fixture's resource
 * manager, each under its own path as label. A sprite passes only if it loads and the log gains
 * exactly the loader's two progress lines. An audio file must load both as a sound and as music.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ResourceFixture.h"

namespace {

// Every file of `folder` under the game's data, which the tests run in.
std::vector<std::string> dataFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().string());
    }
    // An empty folder fails here, so the loops cannot pass having checked nothing.
    EXPECT_FALSE(files.empty()) << folder;
    return files;
}

class GameDataTest : public ResourceFixture {};

TEST_F(GameDataTest, EverySpriteFileLoadsWithoutAWord) {
    for (const std::string& file : dataFiles("Sprites")) {
        log.mark();
        EXPECT_EQ(resources().loadSprite(file, file), 0) << file;
        EXPECT_EQ(log.linesSinceMark(),
                  (std::vector<std::string>{"ResourceManager::loadSprite(): Loading sprite '" + file + "'.",
                                            "ResourceManager::loadSprite(): Sprite '" + file + "' loaded."}));
    }
}

TEST_F(GameDataTest, EveryAudioFileLoadsAsSoundAndAsMusic) {
    for (const std::string& file : dataFiles("Sounds")) {
        EXPECT_EQ(resources().loadSound(file, file), 0) << file;
        EXPECT_EQ(resources().loadMusic(file, file), 0) << file;
    }
}

} // namespace
