#include <gtest/gtest.h>

#include "engine/text/utf8.h"
#include "examples/characters/characters.h"
#include "tests/examples/exampleTestSupport.h"

namespace {

class Characters : public extest::ExampleRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(startExample("characters"));
        ASSERT_EQ(setUpCharacters(), 0);
    }

    static gv::Frame frameOf(const std::string& label) {
        const gv::Sprite* sprite = gv::ResourceManager::getInstance().getSprite(label);
        return sprite ? sprite->getFrame(0) : gv::Frame();
    }
};

// The panel's sprite file and the image written by gv-xp-write load with every character and
// colour the art was drawn with.
TEST_F(Characters, ThePanelAndTheImageKeepTheirCharactersAndColours) {
    const gv::Frame panel = frameOf("panel");
    EXPECT_EQ(panel.getWidth(), 40);
    EXPECT_EQ(panel.getCell(0, 0), U'╔');
    EXPECT_EQ(panel.getCell(39, 11), U'╝');
    EXPECT_EQ(panel.getCell(1, 1), U'░');
    EXPECT_EQ(panel.getCell(0, 2), U'╟');
    const gv::Rgb gold{0xd4, 0xa0, 0x17}, navy{0x10, 0x18, 0x30};
    EXPECT_EQ(panel.getCellColor(0, 0), (gv::CellColor{gold, navy}));
    EXPECT_EQ(panel.getCellColor(5, 1), gv::CellColor());

    const gv::Frame emblem = frameOf("emblem");
    EXPECT_EQ(emblem.getCells(), U"!┌─────┐!┌┘♠ ♥ ♦└┐│ ☺ Ω ☻ │└┐♣ ∞ ♪┌┘!└─────┘!");
    EXPECT_EQ(gv::ResourceManager::getInstance().getSprite("emblem")->getTransparency(), '!');
    const gv::Rgb red{0xff, 0x30, 0x40}, dark{0x20, 0x20, 0x20};
    EXPECT_EQ(emblem.getCellColor(4, 1), (gv::CellColor{red, dark}));
    // Where the sprite file left the background to the window, the image has black.
    EXPECT_EQ(emblem.getCellColor(1, 0), (gv::CellColor{gv::Rgb{0xc0, 0xa0, 0x40}, gv::Rgb{0, 0, 0}}));
}

TEST_F(Characters, ShowsThePanelTheTextAndTheHelpLine) {
    auto* script = new extest::Script(3);
    game().run();
    ASSERT_EQ(script->getFrame(), 3);
    // A headless display stops a frame at its first character: the panel's corner, the image's
    // first corner (its own corner cell is transparent), and the text's first letter. Frames of an
    // even size are centred half a cell off, and drawn at the nearest cell.
    const gv::DisplayManager& display = gv::DisplayManager::getInstance();
    EXPECT_EQ(display.getCellCodePoint(11, 5), U'╔');
    EXPECT_EQ(display.getCellCodePoint(27, 8), U'┌');
    EXPECT_EQ(display.getCellBackground(11, 5), sf::Color(0x10, 0x18, 0x30));
    const int captionWidth = static_cast<int>(gv::countCodePoints(CAPTION));
    EXPECT_EQ(cell(30 - (captionWidth - 1) / 2, 14), 'G');
    EXPECT_NE(screenRow(19).find("Q: quit"), std::string::npos);
}

TEST_F(Characters, QuitKeyEndsTheGame) {
    auto* script = new extest::Script(1000);
    script->press(5, gv::Keyboard::Q);
    game().run();
    EXPECT_EQ(script->getFrame(), 5);
}

} // namespace
