// Frames, sprites and animations drawn into a real window, read back from the display's grid.
#include <string>

#include <gtest/gtest.h>

#include "engine/display/DisplayManager.h"
#include "engine/resources/Animation.h"
#include "engine/resources/Frame.h"
#include "engine/resources/Sprite.h"
#include "engine/text/utf8.h"
#include "tests/support/WindowFixture.h"

namespace {

class FrameWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startDisplay());
    }

    // The characters of rows `top` to `top + rows - 1`, columns `left` to `left + columns - 1`,
    // of the frame just shown, one row after another, each ended by '|'.
    std::string shown(int left, int top, int columns, int rows) {
        std::string text;
        for (int y = top; y < top + rows; y++) {
            text += gv::encodeUtf8(
                gv::decodeUtf8Lenient(display().getCellRow(y))
                    .substr(static_cast<std::size_t>(left), static_cast<std::size_t>(columns)));
            text += '|';
        }
        return text;
    }
};

TEST_F(FrameWindowTest, DrawsCentredOnThePosition) {
    EXPECT_EQ(gv::Frame(3, 3, "123456789").draw(gv::Vector(10, 5), gv::GREEN, 0), 0);
    EXPECT_EQ(gv::Frame(1, 1, "x").draw(gv::Vector(20, 5), gv::GREEN, 0), 0);
    ASSERT_EQ(display().presentFrame(), 0);
    EXPECT_EQ(shown(8, 3, 5, 5), "     | 123 | 456 | 789 |     |");
    EXPECT_EQ(display().getCellCharacter(20, 5), 'x');
    EXPECT_EQ(display().getCellColor(10, 5), sf::Color::Green);
}

TEST_F(FrameWindowTest, SkipsOnlyTheTransparentCharacter) {
    EXPECT_EQ(gv::Frame(1, 1, "X").draw(gv::Vector(9, 5), gv::BLUE, 0), 0);
    EXPECT_EQ(gv::Frame(1, 1, "X").draw(gv::Vector(12, 5), gv::BLUE, 0), 0);
    EXPECT_EQ(gv::Frame(3, 1, "#a#").draw(gv::Vector(10, 5), gv::RED, '#'), 0);
    // Without transparency a space paints over what was drawn before.
    EXPECT_EQ(gv::Frame(1, 1, " ").draw(gv::Vector(12, 5), gv::RED, 0), 0);
    ASSERT_EQ(display().presentFrame(), 0);
    EXPECT_EQ(shown(8, 5, 6, 1), " Xa   |");
    EXPECT_EQ(display().getCellColor(9, 5), sf::Color::Blue);
    EXPECT_EQ(display().getCellColor(10, 5), sf::Color::Red);
}

TEST_F(FrameWindowTest, AnimationShowsItsFramesInTurn) {
    gv::Sprite sprite(2);
    sprite.setWidth(2);
    sprite.setHeight(1);
    sprite.setColor(gv::YELLOW);
    sprite.setTransparency('.');
    sprite.addFrame(gv::Frame(2, 1, "a."));
    sprite.addFrame(gv::Frame(2, 1, ".b"));
    gv::Animation animation;
    animation.setSprite(&sprite);
    std::string seen;
    for (int i = 0; i < 3; i++) {
        // A width of 2 centred on 10.5 covers columns 10 and 11.
        EXPECT_EQ(animation.draw(gv::Vector(10.5f, 5)), 0);
        ASSERT_EQ(display().presentFrame(), 0);
        seen += shown(10, 5, 2, 1);
    }
    EXPECT_EQ(seen, "a | b|a |");
    EXPECT_EQ(display().getCellColor(10, 5), sf::Color::Yellow);
}

// A coloured frame draws each character itself in its own foreground, or in the sprite's colour
// where it has none, on its own background, or on the window's where it has none.
TEST_F(FrameWindowTest, ColouredFramesDrawEachCellInItsOwnColour) {
    gv::Frame frame(3, 2, "┌─┐│é.");
    const gv::Rgb orange{255, 128, 0};
    ASSERT_EQ(frame.setColors(
                  {{orange, std::nullopt}, {}, {orange, gv::Rgb{0, 0, 64}}, {}, {orange, std::nullopt}, {}}),
              0);
    EXPECT_EQ(frame.setColors(std::vector<gv::CellColor>(5)), -1);
    // Two rows centred on 5.5 land on rows 5 and 6.
    EXPECT_EQ(frame.draw(gv::Vector(10, 5.5f), gv::CYAN, '.'), 0);
    ASSERT_EQ(display().presentFrame(), 0);
    EXPECT_EQ(shown(9, 5, 3, 2), "┌─┐|│é |");
    EXPECT_EQ(display().getCellBackground(11, 5), sf::Color(0, 0, 64));
    EXPECT_EQ(display().getCellBackground(9, 5), sf::Color::Black);
    const sf::Color expected[] = {sf::Color(255, 128, 0), sf::Color::Cyan, sf::Color(255, 128, 0),
                                  sf::Color::Cyan, sf::Color(255, 128, 0)};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(display().getCellColor(9 + i % 3, 5 + i / 3), expected[i]) << i;
    }
}

} // namespace
