/*
 * Checks Object::setSprite and drawing against a loaded two-frame 5 by 3 sprite: an unknown name
 * changes nothing and is warned about, a known one sizes the box and restarts the animation, and
 * each draw moves the frame on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "engine/world/Object.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"
#include "tests/world/worldTestSupport.h"

namespace {

// A world and a resource manager holding "walker": two frames of 5 x 3, slowdown 1.
class ObjectSpriteTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_EQ(resources().startUp(), 0);
        ASSERT_EQ(resources().loadSprite(file.path(), "walker"), 0);
        // Marking after the sprite loads keeps load messages out of linesSinceMark.
        log.mark();
    }
    void TearDown() override {
        WorldTest::TearDown();
        resources().shutDown();
    }
    static gv::ResourceManager& resources() { return gv::ResourceManager::getInstance(); }

    gvtest::LogCapture log;
    gvtest::TempFile file{"<HEADER>\nframes 2\nwidth 5\nheight 3\nslowdown 1\n</HEADER>\n<BODY>\n"
                          "aaaaa\naaaaa\naaaaa\nend\nbbbbb\nbbbbb\nbbbbb\nend\n</BODY>\n"
                          "<FOOTER>\nversion 1\n</FOOTER>\n"};
};

TEST_F(ObjectSpriteTest, UnknownSpriteChangesNothing) {
    auto* object = new gv::Object;
    const gv::Box before = object->getBox();
    EXPECT_EQ(object->setSprite("ghost"), -1);
    EXPECT_EQ(object->getBox(), before);
    EXPECT_EQ(object->getAnimation().getSprite(), nullptr);
    // Both the resource manager and the object warn, in that order.
    EXPECT_EQ(log.linesSinceMark(),
              (std::vector<std::string>{"ResourceManager::getSprite(): Warning! Sprite 'ghost' not found.",
                                        "Object::setSprite(): Warning! Sprite 'ghost' not found"}));
}

TEST_F(ObjectSpriteTest, SpriteGivesTheBoxAndRestartsTheAnimation) {
    auto* object = new gv::Object;
    ASSERT_EQ(object->setSprite("walker"), 0);
    // The box is centred on the position: a 5 by 3 sprite gives corner (-2.5, -1.5).
    EXPECT_EQ(object->getBox(), gv::Box(gv::Vector(-2.5f, -1.5f), 5, 3));
    const gv::Animation animation = object->getAnimation();
    EXPECT_EQ(animation.getSprite(), resources().getSprite("walker"));
    EXPECT_EQ(animation.getName(), "walker");
    EXPECT_EQ(animation.getIndex(), 0);
}

TEST_F(ObjectSpriteTest, DrawingMovesTheAnimationOn) {
    auto* object = new gv::Object;
    ASSERT_EQ(object->setSprite("walker"), 0);
    std::vector<int> shown;
    for (int i = 0; i < 3; i++) {
        shown.push_back(object->getAnimation().getIndex());
        object->draw();
    }
    // With slowdown 1 each draw moves one frame on, and the two frames wrap: 0, 1, 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
}

} // namespace
