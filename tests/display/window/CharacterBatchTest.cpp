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
        glyphs = std::make_unique<gv::Glyphs>(display().getFont(), nullptr, 25, sf::Vector2f(12.8f, 32.0f));
        batch = std::make_unique<gv::CharacterBatch>(*glyphs, sf::Vector2f(12.8f, 32.0f),
                                                     display().getRenderWindow()->getView());
    }

    std::unique_ptr<gv::Glyphs> glyphs;
    std::unique_ptr<gv::CharacterBatch> batch;
};

} // namespace

TEST_F(CharacterBatchTest, QuadsOutsideTheWindowQueueNothing) {
    const sf::Vector2f outside[] = {{-40.0f, 100.0f}, {1040.0f, 100.0f}, {500.0f, -70.0f}, {500.0f, 780.0f}};
    for (const sf::Vector2f& position : outside) {
        batch->addGlyph(position, 'W', sf::Color::White);
        batch->addBlock(position, sf::Color::Black);
        EXPECT_EQ(batch->getQueuedQuadCount(), 0u) << position.x << "," << position.y;
    }
    batch->addGlyph({-12.8f, 100.0f}, 'W', sf::Color::White); // its glyph reaches into the window
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u);
    batch->addBlock({-12.8f, 100.0f}, sf::Color::Black); // its block ends left of the window
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u);
    batch->addBlock({0.0f, 100.0f}, sf::Color::Black);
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

// The bold glyphs are wider than the 12.8-pixel cell, and reach below it; the reach covers them
// all, and the cell shapes of box drawing and blocks.
TEST_F(CharacterBatchTest, ReachCoversEveryGlyph) {
    const float reach = glyphs->getReach();
    sf::FloatRect area;
    ASSERT_TRUE(batch->glyphArea({100.0f, 100.0f}, 'W', area));
    EXPECT_GT(area.width, 12.8f);
    std::vector<char32_t> characters;
    for (char32_t c = 0; c < 256; c++) {
        characters.push_back(c);
    }
    for (char32_t c = 0x2500; c <= 0x259F; c++) {
        characters.push_back(c);
    }
    for (char32_t character : characters) {
        if (batch->glyphArea({100.0f, 100.0f}, character, area)) {
            EXPECT_GE(area.left, 100.0f - reach) << std::hex << character;
            EXPECT_LE(area.left + area.width, 100.0f + reach) << std::hex << character;
            EXPECT_GE(area.top, 100.0f - reach) << std::hex << character;
            EXPECT_LE(area.top + area.height, 100.0f + reach) << std::hex << character;
        }
    }
    EXPECT_LT(reach, 3 * 25.0f);
}
