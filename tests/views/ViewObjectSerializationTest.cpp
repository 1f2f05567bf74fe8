/*
 * Checks how a view object turns its attributes into comma-separated name:value text and reads
 * such text back. serialize("") writes only attributes whose modified flags are set, then clears
 * those flags. A selection of keywords, or "ALL", picks attributes whatever their flags. The
 * object's own attributes come first and the view attributes last, each in a fixed order.
 * deserialize() applies each name it finds, logs what it read at raised log levels and returns 0
 * on the texts shown. Each test runs on the started world of ViewTest and checks the captured log
 * from its marks.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/EventStep.h"
#include "engine/core/utility.h"
#include "engine/path/Path.h"
#include "engine/views/ViewObject.h"
#include "tests/views/viewTestSupport.h"

using gv::Vector;
using gv::ViewObject;

namespace {

// Adds nothing to ViewTest; it only gives these tests a fixture of their own.
class ViewObjectSerializationTest : public viewtest::ViewTest {};

// Drops the leading id field, which differs between two objects, so the texts of a source and its
// copy can be compared. The pattern is anchored at the start, so only an id written first goes:
// "id:12,pos-x:3," becomes "pos-x:3,".
std::string withoutId(const std::string& text) {
    return std::regex_replace(text, std::regex("^id:-?[0-9]+,"), "");
}

// The size check comes first, since text.size() - end.size() would wrap around for an end longer
// than the text.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ViewObjectSerializationTest, NewViewObjectWritesItsAttributesAfterTheObjects) {
    auto* view = new ViewObject;
    view->setViewString("Ammo:");
    const std::string text = view->serialize("");
    // rfind with position 0 only finds a match starting at the beginning, so it returns 0 exactly
    // when the text opens with this object's own id.
    EXPECT_EQ(text.rfind("id:" + std::to_string(view->getId()) + ",", 0), 0u) << text;
    EXPECT_TRUE(endsWith(text, "avoid_collisions:false,view_string:Ammo:,view_value:0,view_border:true,"
                               "view_color:7,view_location:1,view_draw_value:true,"))
        << text;
    // The first write cleared every modified flag, so a second write with no selection has nothing
    // left to give.
    EXPECT_FALSE(view->isModified());
    EXPECT_EQ(view->serialize(""), "");
}

TEST_F(ViewObjectSerializationTest, KeywordsAndChangesSelectViewAttributes) {
    auto* view = new ViewObject;
    view->setViewString("Ammo");
    // Clears the flags, so the selections below, not pending changes, decide what is written.
    view->serialize("");
    struct Case {
        std::string selection;
        std::string expected;
    };
    // Output order is fixed by the object, not by the selection: "COLOR,VALUE," gives the value
    // before the colour, and POSITION's pos-x and pos-y come before the view string.
    const Case cases[] = {
        {"COLOR,VALUE,", "view_value:0,view_color:7,"},
        {"VIEW_STRING,POSITION,", "pos-x:40,pos-y:1,view_string:Ammo,"},
        // The test is for substrings, so DRAW_VALUE, names VALUE, too.
        {"DRAW_VALUE,", "view_value:0,view_draw_value:true,"},
        {"LOCATION,BORDER,", "view_border:true,view_location:1,"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->serialize(c.selection), c.expected) << c.selection;
    }
    view->setValue(5);
    view->setDrawValue(false);
    view->setPosition(Vector(3, 4));
    // Only the changed attributes appear. The new position dropped the location, which is written
    // as -1, and the value and draw value follow in their fixed places.
    EXPECT_EQ(view->serialize(""), "pos-x:3,pos-y:4,view_value:5,view_location:-1,view_draw_value:false,");
}

TEST_F(ViewObjectSerializationTest, RoundTripGivesTheSameText) {
    struct Case {
        const char* name;
        void (*arrange)(ViewObject&);
    };
    const Case cases[] = {
        {"fresh", [](ViewObject&) {}},
        {"at a location",
         [](ViewObject& v) {
             v.setViewString("Health");
             v.setValue(-7);
             v.setBorder(false);
             v.setColor(gv::RED);
             v.setLocation(gv::BOTTOM_LEFT);
             v.setDrawValue(false);
         }},
        {"placed by position",
         [](ViewObject& v) {
             v.setViewString("Gun");
             v.setPosition(Vector(5.5f, 7));
             // Adds a second event, so the written event list holds more than the view event the
             // constructor registers.
             v.registerInterest("gunevent");
         }},
    };
    for (const Case& c : cases) {
        auto* source = new ViewObject;
        c.arrange(*source);
        // "ALL" writes every attribute, modified or not, so the copy receives the whole state.
        const std::string text = source->serialize("ALL");
        auto* copy = new ViewObject;
        EXPECT_EQ(copy->deserialize(text), 0) << c.name;
        // The copy has its own id, so both texts lose theirs before comparison. The getters then
        // check position, location and events directly.
        EXPECT_EQ(withoutId(copy->serialize("ALL")), withoutId(text)) << c.name;
        EXPECT_EQ(copy->getPosition(), source->getPosition()) << c.name;
        EXPECT_EQ(copy->getLocation(), source->getLocation()) << c.name;
        EXPECT_EQ(copy->getEvents(), source->getEvents()) << c.name;
    }
}

TEST_F(ViewObjectSerializationTest, ReadingAppliesEachViewAttribute) {
    // Raises the log level so deserialize() logs each value it reads, as checked at the end.
    gv::LogManager::getInstance().setLogLevel(10);
    auto* view = new ViewObject;
    view->serialize("");
    EXPECT_EQ(view->deserialize("view_string:Ammo,view_value:12abc,view_border:TRUE,view_color:1,"
                                "view_location:8,view_draw_value:false,"),
              0);
    EXPECT_EQ(view->getViewString(), "Ammo");
    // "12abc" gives 12: the leading digits are read and the rest is ignored.
    EXPECT_EQ(view->getValue(), 12);
    // Only the exact text "true" turns the border on.
    EXPECT_FALSE(view->getBorder());
    EXPECT_EQ(view->getColor(), gv::RED);
    EXPECT_EQ(view->getLocation(), gv::BOTTOM_RIGHT);
    // With the border off and location 8, the object stands at the bottom-right spot of the 80 by
    // 24 view: x = 80 * 5 / 6, about 66.67, and y = 23, the borderless bottom row. So the border
    // was applied before the location placed the object.
    EXPECT_EQ(view->getPosition(), Vector(80.0f * 5 / 6, 23));
    EXPECT_FALSE(view->getDrawValue());
    // The log lines carry the text as it was read, so "TRUE" and "1" appear as written rather than
    // as false and RED.
    for (const char* line :
         {"ViewObject::deserialize(): view_string is Ammo", "ViewObject::deserialize(): value is 12",
          "ViewObject::deserialize(): border is TRUE", "ViewObject::deserialize(): color is 1",
          "ViewObject::deserialize(): location is 8", "ViewObject::deserialize(): draw_value is false"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(ViewObjectSerializationTest, PositionAndLocationReadTogether) {
    auto* view = new ViewObject;
    // The position is read first and then replaced by the location's.
    view->deserialize("pos-x:3,pos-y:4,view_location:2,");
    EXPECT_EQ(view->getLocation(), gv::TOP_RIGHT);
    // TOP_RIGHT with the default border stands at x = 80 * 5 / 6, about 66.67, and y = 1.
    EXPECT_EQ(view->getPosition(), Vector(80.0f * 5 / 6, 1));
    // A position alone drops the location.
    view->deserialize("pos-x:3,pos-y:4,");
    EXPECT_EQ(view->getLocation(), gv::UNDEFINED_LOCATION);
    EXPECT_EQ(view->getPosition(), Vector(3, 4));
}

TEST_F(ViewObjectSerializationTest, EmptyTextChangesNothing) {
    auto* view = new ViewObject;
    view->serialize("");
    gv::match("view_value:9,", "view_value");
    // Empty text applies nothing and still returns 0. The value stays 0 and no flag is set.
    EXPECT_EQ(view->deserialize(""), 0);
    EXPECT_EQ(view->getValue(), 0);
    EXPECT_FALSE(view->isModified());
}

// Everything a view object writes, read back into a fresh one at the most detailed log level:
// the lines are those the engine has always written, in the same order.
TEST_F(ViewObjectSerializationTest, ReadingEveryAttributeLogsTheSameLinesAsAlways) {
    auto* view = new ViewObject;
    view->setType("Banner");
    view->setViewString("Score");
    view->setValue(-7);
    view->setColor(gv::CYAN);
    view->setLocation(gv::CENTER_CENTER);
    view->setDrawValue(false);
    view->setAltitude(3);
    view->setSolidness(gv::SOFT);
    view->setNoSoft(true);
    view->setVelocity(Vector(0.5f, -0.25f));
    view->setAcceleration(Vector(0.125f, 2));
    view->setAvoidCollisions(true);
    gv::Path path;
    path.setNodes({Vector(10, 5), Vector(11, 5)});
    view->setPath(path);
    // The constructor already registered the view event, so the object now holds two, as
    // event_count shows below.
    view->registerInterest(gv::STEP_EVENT);
    // The id is stripped so that the copy, whose own id differs, can be compared with this text at
    // the end.
    const std::string text = withoutId(view->serialize("ALL"));

    auto* copy = new ViewObject;
    // The log level is raised and the mark taken only now, so only the lines from the copy's
    // deserialize() are compared.
    gv::LogManager::getInstance().setLogLevel(20);
    log.mark();
    EXPECT_EQ(copy->deserialize(text), 0);
    // Worked values: the velocity (0.5, -0.25) has speed sqrt(0.3125), about 0.56, and dividing by
    // it gives the direction (0.89, -0.45). CENTER_CENTER with a border stands at (40, 12).
    // Numbers print with two decimals, so 0.125 appears as 0.12. CYAN is logged as 6. The Object
    // and Animation lines come before the ViewObject ones.
    const std::vector<std::string> expected = {"Object::deserialize(): is_active is true",
                                               "Object::deserialize(): is_visible is true",
                                               "Object::deserialize(): event_count is 2",
                                               "Object::deserialize(): event_name[0] is 'gv-view'",
                                               "Object::deserialize(): event_name[1] is 'gv-step'",
                                               "Object::deserialize(): box-corner-x is 0",
                                               "Object::deserialize(): box-corner-y is 0",
                                               "Object::deserialize(): box-horizontal is 0",
                                               "Object::deserialize(): box-vertical is 0",
                                               "Object::deserialize(): pos-x is 40.00",
                                               "Object::deserialize(): pos-y is 12.00",
                                               "Object::deserialize(): type is Banner",
                                               "Animation::deserialize(): sprite_index is 0",
                                               "Animation::deserialize(): sprite_slowdown_count is 0",
                                               "Object::deserialize(): altitude is 3",
                                               "Object::deserialize(): solidness is 1",
                                               "Object::deserialize(): no_soft is true",
                                               "Object::deserialize(): x_direction is 0.89",
                                               "Object::deserialize(): y_direction is -0.45",
                                               "Object::deserialize(): speed is 0.56",
                                               "Object::deserialize(): x_acceleration is 0.12",
                                               "Object::deserialize(): y_acceleration is 2.00",
                                               "Object::deserialize(): shape is '-1'",
                                               "Object::deserialize(): size is '24'",
                                               "Object::deserialize(): color is '7'",
                                               "Object::deserialize(): opacity is '255'",
                                               "Object::deserialize(): follow_path is false",
                                               "Object::deserialize(): avoid_collisions is true",
                                               "ViewObject::deserialize(): view_string is Score",
                                               "ViewObject::deserialize(): value is -7",
                                               "ViewObject::deserialize(): border is true",
                                               "ViewObject::deserialize(): color is 6",
                                               "ViewObject::deserialize(): location is 4",
                                               "ViewObject::deserialize(): draw_value is false"};
    EXPECT_EQ(log.linesSinceMark(), expected);
    // Writing the copy again reproduces the same text, so nothing read was lost or altered.
    EXPECT_EQ(withoutId(copy->serialize("ALL")), text);
}

} // namespace
