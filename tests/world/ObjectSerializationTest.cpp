/*
 * Tests the text form of an Object: serialize writes comma-terminated name:value items chosen by
 * keywords or by which attributes are marked modified, and deserialize reads such items back. The
 * fixture starts a headless display, a resource manager holding the walker sprite, then the world,
 * and tears them down in reverse. A LogCapture records log lines so each test can check the
 * warnings written after set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Event.h"
#include "engine/core/utility.h"
#include "engine/display/DisplayManager.h"
#include "engine/path/Path.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"
#include "tests/support/VectorExpect.h"
#include "tests/world/worldTestSupport.h"

using gv::Object;
using gv::Vector;
using gvtest::expectVector;
using worldtest::Probe;

namespace {

// A started world, a headless display (shapes take their size from it) and a resource manager
// holding "walker": two frames of 5 x 3.
class ObjectSerializationTest : public worldtest::WorldTest {
protected:
    // Config comes first so the display starts headless, and the line count is taken last so
    // newLines leaves out everything logged during set-up.
    void SetUp() override {
        gv::Config::getInstance().loadConfig("headless:true,");
        ASSERT_EQ(gv::DisplayManager::getInstance().startUp(), 0);
        ASSERT_EQ(resources().startUp(), 0);
        ASSERT_EQ(resources().loadSprite(spriteFile.path(), "walker"), 0);
        WorldTest::SetUp();
        setUpLines = log.lines().size();
    }
    void TearDown() override {
        WorldTest::TearDown();
        resources().shutDown();
        gv::DisplayManager::getInstance().shutDown();
        gv::Config::getInstance().resetToDefaults();
    }
    static gv::ResourceManager& resources() { return gv::ResourceManager::getInstance(); }
    // The log lines written since the set-up.
    std::vector<std::string> newLines() const {
        const std::vector<std::string> lines = log.lines();
        // Skips the setUpLines lines logged before the test body; the signed cast suits iterator
        // arithmetic.
        return std::vector<std::string>(lines.begin() + static_cast<long>(setUpLines), lines.end());
    }
    int count(const std::string& line) const {
        const std::vector<std::string> lines = log.lines();
        // Counts exact matches over the whole log, so tests expecting a line again compare counts
        // taken before and after.
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // An object with something other than the default in every attribute.
    Object* busyObject() {
        auto* object = new Object;
        object->setSprite("walker");
        object->setPosition(Vector(10, 5));
        object->setType("Busy");
        object->setAltitude(3);
        object->setSolidness(gv::SOFT);
        object->setNoSoft(true);
        object->setVelocity(Vector(3, 4));
        object->setAcceleration(Vector(0.25f, -1));
        object->setAvoidCollisions(true);
        gv::Path path;
        path.setNodes({Vector(10, 5), Vector(11.5f, 5)});
        object->setPath(path);
        object->registerInterest("alpha");
        object->registerInterest("beta");
        // The shape is set through deserialize: shape 1 with size 10, color 3 and opacity 128;
        // shape 1 later reads back as SQUARE.
        object->deserialize("shape:1,size:10,color:3,opacity:128,");
        object->setVisible(false);
        object->setActive(false);
        return object;
    }

    gvtest::LogCapture log;
    std::size_t setUpLines = 0;
    gvtest::TempFile spriteFile{"<HEADER>\nframes 2\nwidth 5\nheight 3\nslowdown 1\n</HEADER>\n<BODY>\n"
                                "aaaaa\naaaaa\naaaaa\nend\nbbbbb\nbbbbb\nbbbbb\nend\n</BODY>\n"
                                "<FOOTER>\nversion 1\n</FOOTER>\n"};
};

std::string withoutId(const std::string& text) {
    // Drops only a leading id item, since a copy gets its own id.
    return std::regex_replace(text, std::regex("^id:-?[0-9]+,"), "");
}

std::string idItem(const Object& object) { return "id:" + std::to_string(object.getId()) + ","; }

class GameEvent : public gv::Event {
public:
    explicit GameEvent(const std::string& type) { setType(type); }
};

TEST_F(ObjectSerializationTest, NewObjectWritesEveryAttributeOnce) {
    auto* object = new Object;
    // A new object has every attribute marked modified, so an empty selection writes each once in
    // the fixed order; the defaults show here, such as position (1, 1), a 0.99 box cornered at
    // -0.5 and altitude 2. Afterwards nothing is modified and the same call writes nothing.
    EXPECT_TRUE(object->isModified());
    EXPECT_EQ(object->serialize(""),
              idItem(*object) +
                  "is_active:true,is_visible:true,event_count:0,"
                  "box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,"
                  "pos-x:1,pos-y:1,type:(Undefined),sprite_name:,sprite_index:0,sprite_slowdown_count:0,"
                  "altitude:2,solidness:0,no_soft:false,x_direction:0,y_direction:0,speed:0,"
                  "x_acceleration:0,y_acceleration:0,shape:-1,size:24,color:7,opacity:255,"
                  "follow_path:false,path:,path_index:0,avoid_collisions:false,");
    EXPECT_FALSE(object->isModified());
    EXPECT_EQ(object->serialize(""), "");
}

TEST_F(ObjectSerializationTest, AllWritesEverythingEveryTime) {
    Object* object = busyObject();
    const std::string first = object->serialize("ALL");
    EXPECT_FALSE(object->isModified());
    // ALL writes every item on each call whatever the flags, while still clearing them.
    EXPECT_EQ(object->serialize("ALL"), first);
    EXPECT_NE(first.find("sprite_name:walker,sprite_index:0,sprite_slowdown_count:0,"), std::string::npos);
}

TEST_F(ObjectSerializationTest, KeywordsSelectAttributesInFixedOrder) {
    Object* object = busyObject();
    const std::string id = idItem(*object);
    struct Case {
        std::string selection;
        std::string expected;
    };
    // Output order is the serializer's, not the selection's, so POSITION,ID, still starts with the
    // id. Velocity (3, 4) comes out as direction (0.6, 0.8) and speed 5. A keyword counts only
    // with its trailing comma, so POSITION alone and unknown words select nothing.
    const Case cases[] = {
        {"POSITION,", "pos-x:10,pos-y:5,"},
        {"POSITION,ID,", id + "pos-x:10,pos-y:5,"},
        {"SPEED,DIRECTION,", "x_direction:0.6,y_direction:0.8,speed:5,"},
        // The test is for substrings, so FOLLOW_PATH, names PATH, too.
        {"FOLLOW_PATH,", "follow_path:false,path:10 5|11.5 5|,path_index:0,"},
        {"PATH,", "path:10 5|11.5 5|,path_index:0,"},
        {"EVENTS,", "event_count:2,event_name[0]:alpha,event_name[1]:beta,"},
        {"BOX,", "box-corner-x:-2.5,box-corner-y:-1.5,box-horizontal:5,box-vertical:3,"},
        {"ANIMATION,", "sprite_name:walker,sprite_index:0,sprite_slowdown_count:0,"},
        {"SHAPE,", "shape:1,size:10,color:3,opacity:128,"},
        {"ACTIVE,VISIBLE,TYPE,", "is_active:false,is_visible:false,type:Busy,"},
        {"ALTITUDE,SOLIDNESS,NO_SOFT,", "altitude:3,solidness:1,no_soft:true,"},
        {"ACCELERATION,AVOID_COLLISIONS,", "x_acceleration:0.25,y_acceleration:-1,avoid_collisions:true,"},
        {"POSITION", ""},
        {"nothing,", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(object->serialize(c.selection), c.expected) << c.selection;
    }
}

TEST_F(ObjectSerializationTest, NumbersKeepSixSignificantDigits) {
    auto* object = new Object;
    object->setPosition(Vector(1.0f / 3, 1234567.0f));
    // Numbers use six significant digits: 1/3 is written 0.333333 and 1234567 becomes 1.23457e+06.
    EXPECT_EQ(object->serialize("POSITION,"), "pos-x:0.333333,pos-y:1.23457e+06,");
}

TEST_F(ObjectSerializationTest, OnlyWrittenAttributesStopBeingModified) {
    auto* object = new Object;
    object->serialize("POSITION,");
    // Writing one keyword clears only that attribute's flag; ID is still pending.
    EXPECT_FALSE(object->isModified(gv::POSITION));
    EXPECT_TRUE(object->isModified(gv::ID));
    object->serialize("");
    object->setPosition(Vector(4, 2));
    object->setSpeed(0.5f);
    EXPECT_TRUE(object->isModified());
    // After the empty selection clears every flag, only the two attributes changed since are
    // written.
    EXPECT_EQ(object->serialize(""), "pos-x:4,pos-y:2,speed:0.5,");
    EXPECT_FALSE(object->isModified());
}

TEST_F(ObjectSerializationTest, SelectionWithoutTrailingCommaIsWarnedAbout) {
    auto* object = new Object;
    object->serialize("POSITION");
    object->serialize("ALL");
    object->serialize("");
    object->serialize("ID,");
    // Only the selection missing its comma is warned about; ALL, an empty selection and ID, raise
    // nothing.
    EXPECT_EQ(newLines(), std::vector<std::string>{
                              "Object::serialize(): Warning! Attribute 'POSITION' missing trailing ','"});
}

TEST_F(ObjectSerializationTest, RoundTripGivesTheSameText) {
    Object* source = busyObject();
    const std::string text = source->serialize("ALL");
    auto* copy = new Object;
    EXPECT_EQ(copy->deserialize(text), 0);
    // Ids are stripped before comparing; everything else survives, including the hidden and
    // inactive states and the shape type.
    EXPECT_EQ(withoutId(copy->serialize("ALL")), withoutId(text));

    EXPECT_EQ(copy->getBox(), source->getBox());
    EXPECT_EQ(copy->getPosition(), source->getPosition());
    EXPECT_EQ(copy->getPath().getNodes(), source->getPath().getNodes());
    EXPECT_EQ(copy->getEvents(), source->getEvents());
    EXPECT_EQ(copy->getAnimation().getSprite(), resources().getSprite("walker"));
    EXPECT_FALSE(copy->isActive());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getShape().getType(), gv::SQUARE);
}

TEST_F(ObjectSerializationTest, ReadIdRaisesTheCounter) {
    auto* object = new Object;
    // A throwaway object reveals the id just handed out, so next is the id the following new
    // object would get.
    const int next = (new Object)->getId() + 1;
    object->deserialize("id:" + std::to_string(next + 40) + ",");
    EXPECT_EQ(object->getId(), next + 40);
    // Reading an id above the counter lifts the counter past it, to next + 41.
    EXPECT_EQ((new Object)->getId(), next + 41);

    // An id below the counter is taken without lowering it.
    object->deserialize("id:3,");
    EXPECT_EQ(object->getId(), 3);
    EXPECT_EQ((new Object)->getId(), next + 42);

    // Ids near the largest int would let the counter overflow a few objects later: refused.
    for (const int id : {2147483647, 2147483645, 1073741824}) {
        object->deserialize("id:" + std::to_string(id) + ",");
        EXPECT_EQ(object->getId(), 3) << id;
        EXPECT_EQ(count("Object::deserialize(): Warning! id " + std::to_string(id) +
                        " leaves too few ids for later objects (at most 1073741823). Ignored."),
                  1);
    }
    EXPECT_EQ((new Object)->getId(), next + 43);
    EXPECT_EQ((new Object)->getId(), next + 44);
}

TEST_F(ObjectSerializationTest, HighestReadableIdStillLeavesIdsForLaterObjects) {
    auto* object = new Object;
    object->deserialize("id:1073741823,");
    EXPECT_EQ(object->getId(), 1073741823);
    EXPECT_EQ((new Object)->getId(), 1073741824);
    EXPECT_EQ((new Object)->getId(), 1073741825);
}

TEST_F(ObjectSerializationTest, OnlyTrueIsTrue) {
    auto* object = new Object;
    // Only the exact word true sets a flag: yes and True both read as false, which turns is_active
    // off.
    object->deserialize("is_active:yes,no_soft:True,avoid_collisions:true,");
    EXPECT_FALSE(object->isActive());
    EXPECT_FALSE(object->getNoSoft());
    EXPECT_TRUE(object->getAvoidCollisions());
    object->deserialize("is_active:true,");
    EXPECT_TRUE(object->isActive());
}

TEST_F(ObjectSerializationTest, IncompleteBoxOrPositionIsIgnored) {
    gv::LogManager::getInstance().setLogLevel(20);
    auto* object = new Object;
    object->serialize("");
    // An x without its y, or one box item without the rest, is not applied, so position, box and
    // flags stay as they were; the raised log level lets per-item lines such as pos-x is 3.00
    // through.
    object->deserialize("pos-x:3,box-corner-x:2,");
    EXPECT_EQ(object->getPosition(), Vector(1, 1));
    EXPECT_EQ(object->getBox(), gv::Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_FALSE(object->isModified());
    EXPECT_TRUE(log.contains("Object::deserialize(): pos-x is 3.00"));
    EXPECT_TRUE(log.contains("Object::deserialize(): position not complete, so ignoring."));
    EXPECT_TRUE(log.contains("Object::deserialize(): box not complete, so ignoring."));
}

TEST_F(ObjectSerializationTest, BoxIsReadAsNumbersAndLoggedAsIntegers) {
    gv::LogManager::getInstance().setLogLevel(20);
    auto* object = new Object;
    object->serialize("");
    // The box keeps its fractions when read, but its debug lines show the whole-number part: -2.5
    // logs as -2 and 3.75 as 3.
    object->deserialize("box-corner-x:-2.5,box-corner-y:-1.5,box-horizontal:5,box-vertical:3.75,");
    EXPECT_EQ(object->getBox(), gv::Box(Vector(-2.5f, -1.5f), 5, 3.75f));
    EXPECT_TRUE(object->isModified(gv::BOX));
    for (const char* line :
         {"Object::deserialize(): box-corner-x is -2", "Object::deserialize(): box-corner-y is -1",
          "Object::deserialize(): box-horizontal is 5", "Object::deserialize(): box-vertical is 3"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(ObjectSerializationTest, PathNodesAreReadUpToTheFirstMalformedOne) {
    struct Case {
        std::string text;
        std::vector<Vector> nodes;
        bool malformed;
    };
    // Nodes are x y| pairs; reading stops at the first node without two numbers, logging it with
    // Not added., and a last node lacking its closing bar is dropped silently. The index stays 0
    // even when path_index says 1.
    const Case cases[] = {
        {"path:1 2|3 4|,", {Vector(1, 2), Vector(3, 4)}, false},
        {"path:-1.5 1e+06|,path_index:1,", {Vector(-1.5f, 1e6f)}, false},
        {"path:1 2|3|,", {Vector(1, 2)}, true},
        {"path:1 2|3 4,", {Vector(1, 2)}, false},
    };
    for (const Case& c : cases) {
        auto* object = new Object;
        const int malformedBefore = count("Object::deserialize(): malformed node 3|.");
        const int notAddedBefore = count("\tNot added.");
        object->deserialize(c.text);
        EXPECT_EQ(object->getPath().getNodes(), c.nodes) << c.text;
        EXPECT_EQ(object->getPath().getIndex(), 0) << c.text;
        EXPECT_EQ(count("Object::deserialize(): malformed node 3|.") - malformedBefore, c.malformed)
            << c.text;
        EXPECT_EQ(count("\tNot added.") - notAddedBefore, c.malformed) << c.text;
    }
}

TEST_F(ObjectSerializationTest, WalkedPathIsWrittenEmptyAndLeftAloneWhenRead) {
    auto* object = new Object;
    gv::Path path;
    path.setNodes({Vector(2, 2)});
    // Advancing past the only node makes the path write no nodes with index 1, and reading an
    // empty path leaves that index alone.
    path.advance();
    object->setPath(path);
    EXPECT_EQ(object->serialize("PATH,"), "path:,path_index:1,");
    object->deserialize("path:,");
    EXPECT_EQ(object->getPath().getIndex(), 1);
}

TEST_F(ObjectSerializationTest, EventsAreRegisteredAnew) {
    auto* probe = new Probe;
    probe->registerInterest("alpha");
    probe->registerInterest("gamma");
    // Reading events replaces earlier interests in the listed order: gamma is dropped and no
    // longer reaches the probe, while beta now does.
    probe->deserialize("event_count:2,event_name[0]:beta,event_name[1]:alpha,");
    EXPECT_EQ(probe->getEvents(), (std::vector<std::string>{"beta", "alpha"}));
    const GameEvent gamma("gamma");
    const GameEvent beta("beta");
    world.onEvent(&gamma);
    world.onEvent(&beta);
    EXPECT_EQ(probe->count("gamma"), 0);
    EXPECT_EQ(probe->count("beta"), 1);

    probe->deserialize("event_count:0,");
    EXPECT_TRUE(probe->getEvents().empty());
}

TEST_F(ObjectSerializationTest, EventCountBeyondWhatAnObjectHoldsIsRefused) {
    auto* probe = new Probe;
    probe->registerInterest("alpha");
    for (const int claimed : {101, 2147483647, -1}) {
        probe->deserialize("event_count:" + std::to_string(claimed) + ",event_name[0]:beta,");
        // Counts above 100 or below 0 are refused with one warning each and keep the current
        // interests.
        EXPECT_EQ(probe->getEvents(), std::vector<std::string>{"alpha"}) << claimed;
        EXPECT_EQ(count("Object::deserialize(): Warning! event_count " + std::to_string(claimed) +
                        " is outside 0 to 100. Ignored."),
                  1)
            << claimed;
    }
    probe->deserialize("event_count:100,event_name[99]:beta,");
    // 100 is accepted; with only event_name[99] present, the list ends up holding just beta.
    EXPECT_EQ(probe->getEvents(), std::vector<std::string>{"beta"});
}

TEST_F(ObjectSerializationTest, DirectionIsAppliedAsVelocityThenSpeed) {
    auto* object = new Object;
    object->deserialize("x_direction:3,y_direction:4,");
    // Direction is applied as a velocity, so (3, 4) gives unit direction (0.6, 0.8) and speed 5; a
    // later speed item replaces that speed.
    expectVector(object->getDirection(), Vector(0.6f, 0.8f), "direction");
    EXPECT_FLOAT_EQ(object->getSpeed(), 5);
    object->deserialize("x_direction:0,y_direction:-1,speed:2.5,");
    expectVector(object->getDirection(), Vector(0, -1), "direction");
    EXPECT_FLOAT_EQ(object->getSpeed(), 2.5f);
}

TEST_F(ObjectSerializationTest, RefusedValuesChangeNothing) {
    auto* object = new Object;
    object->deserialize("altitude:7,solidness:5,shape:2,size:3,");
    EXPECT_EQ(object->getAltitude(), 2);
    EXPECT_EQ(object->getSolidness(), gv::HARD);
    EXPECT_EQ(object->getShape().getType(), gv::NO_SHAPE);
    // Altitude 7 and solidness 5 are refused by their setters with one line each; the shape stays
    // NO_SHAPE with nothing logged for it.
    EXPECT_EQ(newLines(), (std::vector<std::string>{
                              "Object::setAltitude(): Altitude 7 not in range [0,4].  Ignored.",
                              "Object::setSolidness(): Solidness 5 not one of HARD, SOFT or SPECTRAL."}));
    object->deserialize("altitude:0,solidness:2,");
    // The ends of the ranges are accepted: altitude 0, and solidness 2 as SPECTRAL.
    EXPECT_EQ(object->getAltitude(), 0);
    EXPECT_EQ(object->getSolidness(), gv::SPECTRAL);
}

TEST_F(ObjectSerializationTest, EmptyTextChangesNothing) {
    auto* object = new Object;
    object->serialize("");
    // A match on unrelated text runs first; the empty read must still return 0 and change nothing.
    gv::match("pos-x:9,pos-y:9,", "pos-x");
    EXPECT_EQ(object->deserialize(""), 0);
    EXPECT_EQ(object->getPosition(), Vector(1, 1));
    EXPECT_FALSE(object->isModified());
}

TEST_F(ObjectSerializationTest, UnknownSpriteIsLoggedAndNamed) {
    auto* object = new Object;
    object->deserialize("sprite_name:ghost,");
    EXPECT_TRUE(log.contains("Animation::Match(): Sprite 'ghost' not found"));
    // The name is kept even though no sprite is found, leaving a named animation with a null
    // sprite.
    EXPECT_EQ(object->getAnimation().getName(), "ghost");
    EXPECT_EQ(object->getAnimation().getSprite(), nullptr);
}

} // namespace
