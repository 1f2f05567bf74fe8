/*
 * Tests the resource manager's sprite loading and lookups on sprite files written to temporary
 * files, using the fixture's started manager and log capture. Most tests mark the log, call the
 * manager and compare the lines written since the mark, so message wording is checked as closely
 * as return values.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::TempFile;

// Builds a complete sprite file from header and body lines, each already ending in a newline,
// wrapped in the three tag pairs with a version 1 footer.
std::string spriteFile(const std::string& header, const std::string& body) {
    return "<HEADER>\n" + header + "</HEADER>\n<BODY>\n" + body + "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
}

// Two 3 x 2 frames with every optional header key set; the '#' cells stay in the frame text as
// read.
const std::string TWO_FRAMES = spriteFile(
    "frames 2\nwidth 3\nheight 2\ncolor red\ntransparency #\nslowdown 4\n", "#a#\nbcd\nend\nefg\n#h#\nend\n");
const std::string ONE_FRAME = spriteFile("frames 1\nwidth 1\nheight 1\n", "x\nend\n");

class ResourceManagerTest : public ResourceFixture {};

TEST_F(ResourceManagerTest, LoadsHeaderValuesAndFramesInFileOrder) {
    TempFile file(TWO_FRAMES);
    ASSERT_EQ(resources().loadSprite(file.path(), "hero"), 0);
    const gv::Sprite* sprite = resources().getSprite("hero");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getLabel(), "hero");
    EXPECT_EQ(sprite->getColor(), gv::RED);
    EXPECT_EQ(sprite->getTransparency(), '#');
    EXPECT_EQ(sprite->getSlowdown(), 4);
    EXPECT_EQ(sprite->getWidth(), 3);
    EXPECT_EQ(sprite->getHeight(), 2);
    ASSERT_EQ(sprite->getFrameCount(), 2);
    EXPECT_EQ(sprite->getFrame(0).getText(), "#a#bcd");
    EXPECT_EQ(sprite->getFrame(1).getText(), "efg#h#");
    EXPECT_EQ(sprite->getFrame(1).getWidth(), 3);
    EXPECT_EQ(sprite->getFrame(1).getHeight(), 2);
}

TEST_F(ResourceManagerTest, OptionalHeaderKeysDefault) {
    struct DefaultCase {
        std::string header;
        gv::Color color;
    };
    // With no color key, or the value 'default', the colour is white; transparency and slowdown
    // stay 0 because no header here sets them.
    const DefaultCase cases[] = {{"frames 1\nwidth 1\nheight 1\n", gv::WHITE},
                                 {"frames 1\nwidth 1\nheight 1\ncolor default\n", gv::WHITE},
                                 {"frames 1\nwidth 1\nheight 1\ncolor cyan\n", gv::CYAN}};
    for (const DefaultCase& c : cases) {
        TempFile file(spriteFile(c.header, "x\nend\n"));
        ASSERT_EQ(resources().loadSprite(file.path(), c.header), 0) << c.header;
        const gv::Sprite* sprite = resources().getSprite(c.header);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getColor(), c.color) << c.header;
        EXPECT_EQ(sprite->getTransparency(), 0) << c.header;
        EXPECT_EQ(sprite->getSlowdown(), 0) << c.header;
    }
}

TEST_F(ResourceManagerTest, TracesLoadedFramesAtLevel15) {
    TempFile file(TWO_FRAMES);
    // At level 15 the loader also dumps each frame, numbered from 1, with its rows tab-indented.
    gv::LogManager::getInstance().setLogLevel(15);
    log.mark();
    ASSERT_EQ(resources().loadSprite(file.path(), "hero"), 0);
    const std::vector<std::string> lines = log.linesSinceMark();
    const std::vector<std::string> dump = {
        "Sprite 'hero' frames:", "Frame 1:", "\t#a#", "\tbcd", "Frame 2:", "\tefg", "\t#h#"};
    ASSERT_GE(lines.size(), dump.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(dump.size()) - 1, lines.end() - 1),
              dump);
    EXPECT_EQ(lines.back(), "ResourceManager::loadSprite(): Sprite 'hero' loaded.");
}

TEST_F(ResourceManagerTest, LookupsReturnTheFirstMatchAndWarnWhenNothingMatches) {
    TempFile first(TWO_FRAMES);
    TempFile second(ONE_FRAME);
    ASSERT_EQ(resources().loadSprite(first.path(), "twin"), 0);
    // A second load under the same label succeeds, yet the lookup below still returns the first,
    // two-frame sprite.
    ASSERT_EQ(resources().loadSprite(second.path(), "twin"), 0);
    EXPECT_EQ(resources().getSprite("twin")->getFrameCount(), 2);
    log.mark();
    // Labels match case-sensitively, so 'Twin' finds nothing; each failed lookup writes one
    // warning.
    EXPECT_EQ(resources().getSprite("Twin"), nullptr);
    EXPECT_EQ(resources().getSound("boom"), nullptr);
    EXPECT_EQ(resources().getMusic("tune"), nullptr);
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{"ResourceManager::getSprite(): Warning! Sprite 'Twin' not found.",
                                        "ResourceManager::getSound(): Warning! Sound 'boom' not found.",
                                        "ResourceManager::getMusic(): Warning! Music 'tune' not found."}));
}

TEST_F(ResourceManagerTest, RejectsAMissingFile) {
    log.mark();
    // A missing file returns -1 and writes three lines: the start, the open error, and 'not
    // loaded' naming the label rather than the path.
    EXPECT_EQ(resources().loadSprite("no-such-sprite.txt", "ghost"), -1);
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{
                  "ResourceManager::loadSprite(): Loading sprite 'no-such-sprite.txt'.",
                  "ResourceManager::loadSprite(): Error! Cannot open file 'no-such-sprite.txt'.",
                  "ResourceManager::loadSprite(): Sprite 'ghost' not loaded."}));
}

// A game can show why a load failed: the loader's first error line, not the lines around it; a
// load that works clears it. The log's own listener hears every line all the same.
TEST_F(ResourceManagerTest, AFailedLoadKeepsTheLoadersFirstErrorLine) {
    TempFile short_(spriteFile("frames 3\nwidth 1\nheight 1\n", "x\nend\ny\nend\n"));
    TempFile good(ONE_FRAME);
    // Each case pairs a load with the text getLoadFailure() must hold afterwards; an empty text
    // means the load succeeds and the stored failure is cleared.
    const struct {
        const char* name;
        std::function<int()> load;
        std::string failure;
    } cases[] = {
        {"missing sprite", [] { return resources().loadSprite("no-such-sprite.txt", "a"); },
         "ResourceManager::loadSprite(): Error! Cannot open file 'no-such-sprite.txt'."},
        {"frames short of the header", [&] { return resources().loadSprite(short_.path(), "b"); },
         "Error! Line 11: No more frame data."},
        {"music without a label", [] { return resources().loadMusic("tune.ogg", ""); },
         "ResourceManager::loadMusic(): Error! Must provide label for music."},
        {"a good sprite", [&] { return resources().loadSprite(good.path(), "c"); }, ""},
    };
    for (const auto& c : cases) {
        log.mark();
        EXPECT_EQ(c.load(), c.failure.empty() ? 0 : -1) << c.name;
        EXPECT_EQ(resources().getLoadFailure(), c.failure) << c.name;
        // Whatever is kept as the failure, the log still receives the load's full run of lines.
        EXPECT_FALSE(log.linesSinceMark().empty()) << c.name;
    }
}

TEST_F(ResourceManagerTest, StopsAtOneThousandSpritesKeepingThemAll) {
    TempFile file(ONE_FRAME);
    // Fills the manager to gv::MAX_SPRITES, each under its own label; the next load must fail
    // without dropping any stored sprite.
    for (int i = 0; i < gv::MAX_SPRITES; i++) {
        ASSERT_EQ(resources().loadSprite(file.path(), "s" + std::to_string(i)), 0) << i;
    }
    log.mark();
    EXPECT_EQ(resources().loadSprite(file.path(), "one too many"), -1);
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{
                  "ResourceManager::loadSprite(): Error! Cannot add more Sprites (max is 1000).",
                  "ResourceManager::loadSprite(): Sprite 'one too many' not loaded."}));
    // s0 and s999, the first and last of the 1000 the message names, are both still found.
    EXPECT_NE(resources().getSprite("s0"), nullptr);
    EXPECT_NE(resources().getSprite("s999"), nullptr);
}

TEST_F(ResourceManagerTest, LoadsNothingWhileStopped) {
    TempFile file(ONE_FRAME);
    // After shutDown each loader refuses with the same single line, and no other line appears, not
    // even an open error for the missing audio files.
    resources().shutDown();
    log.mark();
    EXPECT_EQ(resources().loadSprite(file.path(), "x"), -1);
    EXPECT_EQ(resources().loadSound("a.wav", "x"), -1);
    EXPECT_EQ(resources().loadMusic("a.ogg", "x"), -1);
    EXPECT_EQ(log.linesSinceMark(), std::vector<std::string>(3, "ResourceManager not started!"));
}

TEST_F(ResourceManagerTest, ShutDownReleasesSpritesAndASecondStartUpChangesNothing) {
    TempFile file(ONE_FRAME);
    ASSERT_EQ(resources().loadSprite(file.path(), "x"), 0);
    log.mark();
    // startUp on a running manager returns 0, logs 'Already started.' and keeps what was loaded.
    EXPECT_EQ(resources().startUp(), 0);
    EXPECT_EQ(log.linesSinceMark(), std::vector<std::string>{"ResourceManager::startUp(): Already started."});
    EXPECT_NE(resources().getSprite("x"), nullptr);

    resources().shutDown();
    ASSERT_EQ(resources().startUp(), 0);
    EXPECT_EQ(resources().getSprite("x"), nullptr);
}

} // namespace
