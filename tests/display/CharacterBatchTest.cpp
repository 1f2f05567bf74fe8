// The batch leaves out what cannot change a pixel (the picture test shows the result is the same);
// here, that it really leaves it out.
#include <gtest/gtest.h>

#include "engine/display/CharacterBatch.h"
#include "tests/display/WindowFixture.h"

namespace {

class CharacterBatchTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startDisplay());
        batch =
            std::make_unique<gv::CharacterBatch>(display().getFont(), 25, sf::Vector2f(12.8f, 32.0f),
                                                 sf::Color::Black, display().getRenderWindow()->getView());
        batch->startFrame();
    }

    std::unique_ptr<gv::CharacterBatch> batch;
};

} // namespace

TEST_F(CharacterBatchTest, CharactersOutsideTheWindowQueueNothing) {
    const sf::Vector2f outside[] = {{-40.0f, 100.0f}, {1040.0f, 100.0f}, {500.0f, -70.0f}, {500.0f, 780.0f}};
    for (const sf::Vector2f& position : outside) {
        batch->addCharacter(position, 'W', sf::Color::White);
        EXPECT_EQ(batch->getQueuedQuadCount(), 0u) << position.x << "," << position.y;
    }
    batch->addCharacter({-12.8f, 100.0f}, 'W', sf::Color::White); // its glyph reaches into the window
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u);
}

TEST_F(CharacterBatchTest, BlocksArePaintedOnlyOverWhatWasDrawn) {
    batch->addCharacter({100.0f, 100.0f}, 'W', sf::Color::White);
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u) << "a block on the cleared window changes nothing";
    batch->addCharacter({112.8f, 100.0f}, 'W', sf::Color::White);
    EXPECT_EQ(batch->getQueuedQuadCount(), 3u) << "this block covers the first glyph's overhang";
    batch->addCharacter({400.0f, 300.0f}, ' ', sf::Color::White);
    EXPECT_EQ(batch->getQueuedQuadCount(), 3u) << "a space on clear ground is nothing at all";

    batch->markDrawn({395.0f, 320.0f, 4.0f, 4.0f});
    batch->addCharacter({400.0f, 300.0f}, ' ', sf::Color::White);
    EXPECT_EQ(batch->getQueuedQuadCount(), 4u) << "over a shape, the block is needed";

    batch->submit(*display().getRenderWindow());
    EXPECT_EQ(batch->getQueuedQuadCount(), 0u);
    batch->markAllDrawn();
    batch->addCharacter({600.0f, 300.0f}, ' ', sf::Color::White);
    EXPECT_EQ(batch->getQueuedQuadCount(), 1u) << "after drawing the batch cannot see, every block counts";

    batch->submit(*display().getRenderWindow());
    batch->startFrame();
    batch->addCharacter({600.0f, 300.0f}, ' ', sf::Color::White);
    batch->addCharacter({400.0f, 300.0f}, ' ', sf::Color::White);
    EXPECT_EQ(batch->getQueuedQuadCount(), 0u) << "a cleared frame has nothing drawn yet";
}
