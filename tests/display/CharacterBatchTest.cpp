// The batch leaves out quads that cannot change a pixel (the picture test shows the result is the
// same); here, that it really leaves them out, and how far glyphs reach.
#include <gtest/gtest.h>

#include "engine/display/window/CharacterBatch.h"
#include "tests/support/WindowFixture.h"

namespace {

class CharacterBatchTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startDisplay());
        batch =
            std::make_unique<gv::CharacterBatch>(display().getFont(), 25, 1.0f, sf::Vector2f(12.8f, 32.0f),
                                                 sf::Color::Black, display().getRenderWindow()->getView());
    }

    std::unique_ptr<gv::CharacterBatch> batch;
};

} // namespace

TEST_F(CharacterBatchTest, QuadsOutsideTheWindowQueueNothing) {
    const sf::Vector2f outside[] = {{-40.0f, 100.0f}, {1040.0f, 100.0f}, {500.0f, -70.0f}, {500.0f, 780.0f}};
    for (const sf::Vector2f& position : outside) {
        batch->addGlyph(position, 'W', sf::Color::White);
        batch->addBlock(position);
        EXPECT_EQ(batch->getQueuedQuadCount(), 0u) << position.x << "," << position.y;
    }
    batch->addGlyph({-12.8f, 100.0f}, 'W', sf::Color::White); // its glyph reaches into the window
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u);
    batch->addBlock({-12.8f, 100.0f}); // its block ends left of the window
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u);
    batch->addBlock({0.0f, 100.0f});
    EXPECT_EQ(batch->getQueuedQuadCount(), 2u);
    batch->submit(*display().getRenderWindow());
    EXPECT_EQ(batch->getQueuedQuadCount(), 0u);
}

TEST_F(CharacterBatchTest, WhitespaceHasNoGlyph) {
    sf::FloatRect area;
    for (char blank : {' ', '\t', '\n', '\r'}) {
        batch->addGlyph({100.0f, 100.0f}, blank, sf::Color::White);
        EXPECT_FALSE(batch->glyphArea({100.0f, 100.0f}, blank, area)) << static_cast<int>(blank);
    }
    EXPECT_EQ(batch->getQueuedQuadCount(), 0u);
}

// The bold glyphs are wider than the 12.8-pixel cell, and reach below it; the reach covers them all.
TEST_F(CharacterBatchTest, ReachCoversEveryGlyph) {
    const float reach = batch->getGlyphReach();
    sf::FloatRect area;
    ASSERT_TRUE(batch->glyphArea({100.0f, 100.0f}, 'W', area));
    EXPECT_GT(area.width, 12.8f);
    for (int byte = 0; byte < 256; byte++) {
        if (batch->glyphArea({100.0f, 100.0f}, static_cast<char>(byte), area)) {
            EXPECT_GE(area.left, 100.0f - reach) << byte;
            EXPECT_LE(area.left + area.width, 100.0f + reach) << byte;
            EXPECT_GE(area.top, 100.0f - reach) << byte;
            EXPECT_LE(area.top + area.height, 100.0f + reach) << byte;
        }
    }
    EXPECT_LT(reach, 3 * 25.0f);
}
