/*
 * Tests Sprite and Animation together. A sprite holds at most its declared number of frames and
 * hands out empty frames out of range. An animation steps its index after each frame has been
 * drawn for the sprite's slowdown, wraps at the end, holds still when frozen and keeps stepping
 * from the largest int values. It writes its sprite name, index and slowdown count when asked or
 * when modified, and reads them back through the ResourceManager's sprite table.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Animation.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sprite.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TempFile.h"

namespace {

// A sprite of `frames` one-character frames '0', '1', ...
std::unique_ptr<gv::Sprite> makeSprite(int frames, int slowdown) {
    // The constructor's argument is the frame maximum; the label "counter" is what the serialized
    // text expects.
    auto sprite = std::make_unique<gv::Sprite>(frames);
    sprite->setWidth(1);
    sprite->setHeight(1);
    sprite->setSlowdown(slowdown);
    sprite->setLabel("counter");
    for (int i = 0; i < frames; i++) {
        // Frame i's text is the digit i, so up to ten frames stay readable.
        sprite->addFrame(gv::Frame(1, 1, std::string(1, static_cast<char>('0' + i))));
    }
    return sprite;
}

// The frame shown by each of `draws` draws.
std::vector<int> shownFrames(gv::Animation& animation, int draws) {
    std::vector<int> shown;
    for (int i = 0; i < draws; i++) {
        // The index is read before each draw, so entry k is the frame shown by draw k.
        shown.push_back(animation.getIndex());
        animation.draw(gv::Vector(5, 5));
    }
    return shown;
}

TEST(SpriteTest, RefusesFramesBeyondItsMaximumAndHandsOutEmptyFramesOutOfRange) {
    auto sprite = makeSprite(3, 1);
    // The maximum of 3 is already reached, so a fourth frame is refused and the count stays 3.
    EXPECT_EQ(sprite->addFrame(gv::Frame(1, 1, "x")), -1);
    EXPECT_EQ(sprite->getFrameCount(), 3);
    // -1 and 3 lie just outside the valid range 0 to 2.
    for (int index : {-1, 3}) {
        const gv::Frame frame = sprite->getFrame(index);
        EXPECT_EQ(frame.getWidth(), 0) << index;
        EXPECT_EQ(frame.getHeight(), 0) << index;
        EXPECT_EQ(frame.getText(), "") << index;
    }
    EXPECT_EQ(sprite->getFrame(2).getText(), "2");
}

TEST(SpriteTest, DefaultsBeforeAnythingIsSet) {
    const gv::Sprite sprite(2);
    EXPECT_EQ(sprite.getColor(), gv::WHITE);
    EXPECT_EQ(sprite.getSlowdown(), 1);
    EXPECT_EQ(sprite.getTransparency(), 0);
    EXPECT_EQ(sprite.getLabel(), "[Undefined]");
    // Sprite(2) sets only the maximum; no frame exists until one is added.
    EXPECT_EQ(sprite.getFrameCount(), 0);
}

TEST(AnimationTest, StepsAfterEachFrameHasBeenShownForTheSlowdown) {
    struct StepCase {
        int frames;
        int slowdown;
        std::vector<int> shown;
        int endIndex;
        int endCount;
    };
    // First row traced: slowdown 2 means each frame is shown for two draws, 0,0,1,1,2,2, then 2
    // wraps to 0, and the seventh draw leaves count 1. Slowdowns of 0 and -3 step on every draw,
    // like 1. With one frame the index never leaves 0 while the count still cycles.
    const StepCase cases[] = {
        {3, 2, {0, 0, 1, 1, 2, 2, 0}, 0, 1},
        {3, 1, {0, 1, 2, 0, 1}, 2, 0},
        {2, 0, {0, 1, 0}, 1, 0},
        {2, -3, {0, 1, 0}, 1, 0},
        {1, 3, {0, 0, 0, 0}, 0, 1},
    };
    for (const StepCase& c : cases) {
        auto sprite = makeSprite(c.frames, c.slowdown);
        gv::Animation animation;
        animation.setSprite(sprite.get());
        const std::string row = std::to_string(c.frames) + " frames, slowdown " + std::to_string(c.slowdown);
        EXPECT_EQ(shownFrames(animation, static_cast<int>(c.shown.size())), c.shown) << row;
        EXPECT_EQ(animation.getIndex(), c.endIndex) << row;
        EXPECT_EQ(animation.getSlowdownCount(), c.endCount) << row;
    }
}

TEST(AnimationTest, FrozenAnimationChangesNothing) {
    auto sprite = makeSprite(3, 1);
    gv::Animation animation;
    animation.setSprite(sprite.get());
    // Index and count are set, then serialize("") clears the modified flag, so isModified
    // afterwards shows whether the draws changed anything.
    animation.setIndex(1);
    animation.setSlowdownCount(gv::ANIMATION_FROZEN);
    animation.serialize("");
    EXPECT_EQ(shownFrames(animation, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(animation.getSlowdownCount(), gv::ANIMATION_FROZEN);
    EXPECT_FALSE(animation.isModified());
}

TEST(AnimationTest, OutOfRangeIndexComesBackToTheFirstFrame) {
    auto sprite = makeSprite(2, 1);
    gv::Animation animation;
    animation.setSprite(sprite.get());
    // Setting an index past the end is accepted; the first draw still shows 7, then wraps to 0.
    animation.setIndex(7);
    EXPECT_EQ(shownFrames(animation, 3), (std::vector<int>{7, 0, 1}));
}

TEST(AnimationTest, StepsOnFromTheLargestCountAndIndex) {
    struct LimitCase {
        int index;
        int slowdownCount;
        int slowdown;
        int endIndex;
        int endCount;
    };
    // Rows traced: count INT_MAX with slowdown 2 steps to index 1 and count 0 without overflowing;
    // index INT_MAX wraps to 0; a slowdown of INT_MIN steps on the first draw, index 1 to 2.
    const LimitCase cases[] = {
        {0, INT_MAX, 2, 1, 0},
        {INT_MAX, 0, 1, 0, 0},
        {1, 0, INT_MIN, 2, 0},
    };
    for (const LimitCase& c : cases) {
        auto sprite = makeSprite(3, c.slowdown);
        gv::Animation animation;
        animation.setSprite(sprite.get());
        animation.setIndex(c.index);
        animation.setSlowdownCount(c.slowdownCount);
        animation.serialize("");
        animation.draw(gv::Vector());
        const std::string row =
            "index " + std::to_string(c.index) + ", count " + std::to_string(c.slowdownCount);
        EXPECT_EQ(animation.getIndex(), c.endIndex) << row;
        EXPECT_EQ(animation.getSlowdownCount(), c.endCount) << row;
        EXPECT_TRUE(animation.isModified()) << row;
    }
}

TEST(AnimationTest, SetSpriteRestartsButKeepsTheSlowdownCount) {
    auto sprite = makeSprite(3, 5);
    gv::Animation animation;
    animation.setSprite(sprite.get());
    // With slowdown 5 one draw leaves the count at 1, which setting the sprite again must keep
    // while resetting the index.
    animation.draw(gv::Vector());
    animation.setIndex(2);
    animation.setSprite(sprite.get());
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 1);
    EXPECT_EQ(animation.getName(), "counter");
    // The name stays that of the last sprite even after the sprite is cleared.
    animation.setSprite(nullptr);
    EXPECT_EQ(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.getName(), "counter");
}

TEST(AnimationTest, BoxIsTheSpriteCentredOrJustUnderOneCell) {
    gv::Animation animation;
    // With no sprite the box is 0.99 by 0.99 with its corner at -0.5, just under one cell, and
    // draw returns 0.
    EXPECT_EQ(animation.getBox(), gv::Box(gv::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(animation.draw(gv::Vector(3, 3)), 0);
    gv::Sprite sprite(1);
    sprite.setWidth(5);
    sprite.setHeight(2);
    animation.setSprite(&sprite);
    // A 5 by 2 sprite is centred: its corner is half the width and half the height back, (-2.5,
    // -1).
    EXPECT_EQ(animation.getBox(), gv::Box(gv::Vector(-2.5f, -1.0f), 5.0f, 2.0f));
}

TEST(AnimationTest, SerializeWritesWhenSelectedOrModified) {
    auto sprite = makeSprite(3, 1);
    gv::Animation animation;
    animation.setSprite(sprite.get());
    animation.setIndex(2);
    const std::string text = "sprite_name:counter,sprite_index:2,sprite_slowdown_count:0,";
    // An empty list writes all three fields only while modified, and writing clears the flag, so
    // the second call returns nothing.
    EXPECT_EQ(animation.serialize(""), text);
    EXPECT_FALSE(animation.isModified());
    EXPECT_EQ(animation.serialize(""), "");
    // The expected results show that "ALL" or an "ANIMATION," entry writes whatever the flag is,
    // while "ANIMATION" without its comma writes nothing.
    EXPECT_EQ(animation.serialize("POSITION,"), "");
    EXPECT_EQ(animation.serialize("ALL"), text);
    EXPECT_EQ(animation.serialize("ID,ANIMATION,TYPE,"), text);
    EXPECT_EQ(animation.serialize("ANIMATION"), "");
    // Setting the index it already has leaves the animation unmodified; a real change to the count
    // sets the flag.
    animation.setIndex(2);
    EXPECT_FALSE(animation.isModified());
    animation.setSlowdownCount(1);
    EXPECT_TRUE(animation.isModified());
}

class AnimationReadBackTest : public ResourceFixture {};

TEST_F(AnimationReadBackTest, ReadsBackWhatItWrote) {
    // Three one-by-one frames, each body line closed by "end", make the sprite that "abc" names.
    gvtest::TempFile file("<HEADER>\nframes 3\nwidth 1\nheight 1\n</HEADER>\n<BODY>\na\nend\nb\nend\nc\nend\n"
                          "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n");
    ASSERT_EQ(gv::ResourceManager::getInstance().loadSprite(file.path(), "abc"), 0);
    gv::Animation written;
    written.setSprite(gv::ResourceManager::getInstance().getSprite("abc"));
    written.setIndex(2);
    written.setSlowdownCount(1);

    gv::Animation read;
    // The id and type fields around the animation's own fields are ignored, and the sprite is
    // found again by name in the table.
    EXPECT_EQ(read.deserialize("id:4," + written.serialize("ALL") + "type:x,"), 0);
    EXPECT_EQ(read.getSprite(), written.getSprite());
    EXPECT_EQ(read.getName(), "abc");
    EXPECT_EQ(read.getIndex(), 2);
    EXPECT_EQ(read.getSlowdownCount(), 1);
    EXPECT_TRUE(read.isModified());
}

TEST_F(AnimationReadBackTest, UnknownSpriteNameIsLoggedAndRecorded) {
    auto sprite = makeSprite(2, 1);
    gv::Animation animation;
    animation.setSprite(sprite.get());
    log.mark();
    // The unknown name is logged twice, by the table and by the animation, then kept as the name
    // while the earlier sprite stays.
    EXPECT_EQ(animation.deserialize("sprite_name:ghost,"), 0);
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{"ResourceManager::getSprite(): Warning! Sprite 'ghost' not found.",
                                        "Animation::Match(): Sprite 'ghost' not found"}));
    EXPECT_EQ(animation.getSprite(), sprite.get());
    EXPECT_EQ(animation.getName(), "ghost");
}

TEST_F(AnimationReadBackTest, NumbersBeyondIntAreHeldToItsRange) {
    gv::Animation animation;
    // Both numbers are beyond int and are held at its limits.
    animation.deserialize("sprite_index:99999999999,sprite_slowdown_count:-99999999999,");
    EXPECT_EQ(animation.getIndex(), INT_MAX);
    EXPECT_EQ(animation.getSlowdownCount(), INT_MIN);
}

TEST_F(AnimationReadBackTest, EmptyTextChangesNothing) {
    gv::Animation animation;
    animation.deserialize("sprite_index:3,");
    // serialize clears the modified flag set by the first deserialize, so the check below sees
    // only the effect of the empty text.
    animation.serialize("");
    EXPECT_EQ(animation.deserialize(""), 0);
    EXPECT_EQ(animation.getIndex(), 3);
    EXPECT_FALSE(animation.isModified());
}

} // namespace
