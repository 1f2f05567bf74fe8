/*
 * Checks a view object's defaults, where each of its nine locations places it in the view, which
 * setters mark attributes as modified, and how it handles view events. The per-attribute modified
 * flags tie these together: settled() clears them through serialize(""), and the tests then read
 * which flags a change sets. Positions follow from the width and height of the view set by
 * ViewTest. View events reach an object directly through eventHandler() or through the world's
 * onEvent().
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/EventStep.h"
#include "engine/core/EventView.h"
#include "engine/views/ViewObject.h"
#include "tests/views/viewTestSupport.h"

using gv::Vector;
using gv::ViewObject;

namespace {

class ViewObjectTest : public viewtest::ViewTest {
protected:
    // A view object with every modified flag cleared.
    static ViewObject* settled() {
        // serialize("") clears every modified flag as a side effect; the text itself is thrown
        // away.
        auto* view = new ViewObject;
        view->serialize("");
        return view;
    }
    // Reads each view attribute's flag in enum order, so index i of the result belongs to
    // attribute i.
    static std::vector<bool> viewFlags(const ViewObject& view) {
        std::vector<bool> flags;
        for (int i = 0; i < gv::VIEW_ATTRIBUTE_COUNT; i++) {
            flags.push_back(view.isModified(static_cast<gv::ViewObjectAttribute>(i)));
        }
        return flags;
    }
};

TEST_F(ViewObjectTest, NewViewObjectIsABorderedEmptyLabelAtTheTopCentre) {
    auto* view = new ViewObject;
    EXPECT_EQ(view->getType(), "ViewObject");
    EXPECT_EQ(view->getSolidness(), gv::SPECTRAL);
    EXPECT_EQ(view->getAltitude(), gv::MAX_ALTITUDE);
    EXPECT_EQ(view->getLocation(), gv::TOP_CENTER);
    EXPECT_EQ(view->getPosition(), Vector(40, 1));
    EXPECT_EQ(view->getViewString(), "");
    EXPECT_EQ(view->getValue(), 0);
    EXPECT_TRUE(view->getBorder());
    EXPECT_TRUE(view->getDrawValue());
    EXPECT_EQ(view->getColor(), gv::WHITE);
    EXPECT_EQ(view->getEvents(), std::vector<std::string>{"gv-view"});
    // A new object has every view flag set, so its first write includes them all.
    EXPECT_EQ(viewFlags(*view), std::vector<bool>(gv::VIEW_ATTRIBUTE_COUNT, true));
}

TEST_F(ViewObjectTest, LocationsOfAnEightyByTwentyFourView) {
    struct Case {
        gv::ViewObjectLocation location;
        Vector withBorder;
        Vector withoutBorder;
    };
    // Worked values for an 80-wide view: a sixth is about 13.33, five sixths about 66.67 and the
    // centre 40. With a border the label stands one row lower at the top and middle (1 and 12
    // instead of 0 and 11) and one row higher at the bottom (22 instead of 23).
    const float left = 80.0f / 6;
    const float right = 80.0f * 5 / 6;
    const Case cases[] = {
        {gv::TOP_LEFT, Vector(left, 1), Vector(left, 0)},
        {gv::TOP_CENTER, Vector(40, 1), Vector(40, 0)},
        {gv::TOP_RIGHT, Vector(right, 1), Vector(right, 0)},
        {gv::CENTER_LEFT, Vector(left, 12), Vector(left, 11)},
        {gv::CENTER_CENTER, Vector(40, 12), Vector(40, 11)},
        {gv::CENTER_RIGHT, Vector(right, 12), Vector(right, 11)},
        {gv::BOTTOM_LEFT, Vector(left, 22), Vector(left, 23)},
        {gv::BOTTOM_CENTER, Vector(40, 22), Vector(40, 23)},
        {gv::BOTTOM_RIGHT, Vector(right, 22), Vector(right, 23)},
    };
    // Only the view's extents count, not where it stands.
    world().setView(gv::Box(Vector(100, 30), 80, 24));
    for (const Case& c : cases) {
        auto* view = new ViewObject;
        view->setLocation(c.location);
        EXPECT_EQ(view->getLocation(), c.location) << c.location;
        EXPECT_EQ(view->getPosition(), c.withBorder) << c.location;
        // Turning the border off keeps the location and places the object again.
        view->setBorder(false);
        EXPECT_EQ(view->getLocation(), c.location) << c.location;
        EXPECT_EQ(view->getPosition(), c.withoutBorder) << c.location;
    }
    EXPECT_NEAR(left, 13.3333f, 1e-4);
    EXPECT_NEAR(right, 66.6667f, 1e-4);
}

TEST_F(ViewObjectTest, LocationOutOfRangeIsIgnored) {
    auto* view = settled();
    view->setLocation(gv::BOTTOM_LEFT);
    view->serialize("");
    // 9 lies above the last location and -1 below the first. Each leaves the location, position
    // and flags as they were and logs one warning.
    for (int location : {9, -1}) {
        view->setLocation(location);
        EXPECT_EQ(view->getLocation(), gv::BOTTOM_LEFT) << location;
        EXPECT_EQ(view->getPosition(), Vector(80.0f / 6, 22)) << location;
    }
    EXPECT_FALSE(view->isModified());
    EXPECT_EQ(log.linesSinceMark(), (std::vector<std::string>{
                              "ViewObject::setLocation(): Warning! Location out of range (9). Ignored.",
                              "ViewObject::setLocation(): Warning! Location out of range (-1). Ignored."}));
}

TEST_F(ViewObjectTest, PlacingByPositionDropsTheLocation) {
    auto* view = settled();
    // This is the spot TOP_CENTER already gives, so nothing changes and no flag is set.
    view->setPosition(Vector(40, 1));
    EXPECT_EQ(view->getLocation(), gv::TOP_CENTER);
    EXPECT_FALSE(view->isModified());

    // A different position drops the location to UNDEFINED_LOCATION and marks both attributes.
    view->setPosition(Vector(5, 7));
    EXPECT_EQ(view->getLocation(), gv::UNDEFINED_LOCATION);
    EXPECT_TRUE(view->isModified(gv::LOCATION));
    EXPECT_TRUE(view->isModified(gv::POSITION));

    // Without a location the border moves nothing.
    view->setBorder(false);
    EXPECT_EQ(view->getPosition(), Vector(5, 7));
}

TEST_F(ViewObjectTest, SettersMarkOnlyRealChanges) {
    struct Case {
        const char* name;
        void (*change)(ViewObject&);
        gv::ViewObjectAttribute attribute;
        // Placing at a location marks it even when the object stands there already.
        bool marksAgain;
    };
    const Case changes[] = {
        {"view string", [](ViewObject& v) { v.setViewString("Ammo"); }, gv::VIEW_STRING, false},
        {"value", [](ViewObject& v) { v.setValue(5); }, gv::VALUE, false},
        {"border", [](ViewObject& v) { v.setBorder(false); }, gv::BORDER, false},
        {"colour", [](ViewObject& v) { v.setColor(gv::RED); }, gv::COLOR, false},
        {"location", [](ViewObject& v) { v.setLocation(gv::CENTER_LEFT); }, gv::LOCATION, true},
        {"draw value", [](ViewObject& v) { v.setDrawValue(false); }, gv::DRAW_VALUE, false},
    };
    for (const Case& c : changes) {
        auto* view = settled();
        c.change(*view);
        std::vector<bool> expected(gv::VIEW_ATTRIBUTE_COUNT, false);
        expected[c.attribute] = true;
        // A border change moves an object that stands at a location.
        expected[gv::LOCATION] = expected[gv::LOCATION] || c.attribute == gv::BORDER;
        EXPECT_EQ(viewFlags(*view), expected) << c.name;
        EXPECT_TRUE(view->isModified()) << c.name;

        // Clears the flags, so the repeat below shows whether an unchanged value gets marked.
        view->serialize("");
        c.change(*view);
        EXPECT_EQ(view->isModified(), c.marksAgain) << c.name << " again";
    }
}

TEST_F(ViewObjectTest, ModifiedCheckStopsAtTheFirstChangedViewFlag) {
    // Raises the log level so isModified() logs each flag it checks.
    gv::LogManager::getInstance().setLogLevel(10);
    auto* view = settled();
    view->setColor(gv::RED);
    // Counts the lines written so far, so only those from the isModified() call below are
    // compared.
    const std::size_t before = log.lines().size();
    EXPECT_TRUE(view->isModified());
    const std::vector<std::string> lines = log.lines();
    // The check stops at the first set flag: setColor() set flag 3, so flags 0 to 3 are logged and
    // none after it.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{
                  "ViewObject::isModified(): 0 is false", "ViewObject::isModified(): 1 is false",
                  "ViewObject::isModified(): 2 is false", "ViewObject::isModified(): 3 is true"}));
}

TEST_F(ViewObjectTest, ViewEventsChangeTheValueOfTheirLabel) {
    struct Case {
        const char* name;
        gv::EventView event;
        int result;
        int value;
        bool modified;
    };
    // Each case starts at value 3. A delta adds to it (3 - 1 = 2, 3 + 10 = 13); otherwise the
    // event's value replaces it. A result equal to the current value sets no flag. Only a label
    // that matches exactly, case included, is handled and returns 1. Adding INT_MAX to 3 stops at
    // INT_MAX.
    const Case cases[] = {
        {"delta down", gv::EventView("Health", -1, true), 1, 2, true},
        {"delta up", gv::EventView("Health", 10, true), 1, 13, true},
        {"set", gv::EventView("Health", 40, false), 1, 40, true},
        {"same value", gv::EventView("Health", 3, false), 1, 3, false},
        {"zero delta", gv::EventView("Health", 0, true), 1, 3, false},
        {"other label", gv::EventView("Ammo", 40, false), 0, 3, false},
        {"case differs", gv::EventView("health", 40, false), 0, 3, false},
        {"delta past the largest int", gv::EventView("Health", INT_MAX, true), 1, INT_MAX, true},
    };
    for (const Case& c : cases) {
        auto* view = new ViewObject;
        view->setViewString("Health");
        view->setValue(3);
        view->serialize("");
        EXPECT_EQ(view->eventHandler(&c.event), c.result) << c.name;
        EXPECT_EQ(view->getValue(), c.value) << c.name;
        EXPECT_EQ(view->isModified(gv::VALUE), c.modified) << c.name;
    }
}

TEST_F(ViewObjectTest, ViewEventsReachEveryViewObjectThroughTheWorld) {
    auto* health = new ViewObject;
    health->setViewString("Health");
    health->setValue(3);
    auto* ammo = new ViewObject;
    ammo->setViewString("Ammo");
    ammo->setValue(20);
    const gv::EventView hit("Health", -1, true);
    // The world passes the event to every object registered for it, and the constructor registered
    // both. Two hits take Health from 3 to 1, while Ammo, a different label, keeps 20.
    world().onEvent(&hit);
    world().onEvent(&hit);
    EXPECT_EQ(health->getValue(), 1);
    EXPECT_EQ(ammo->getValue(), 20);
}

TEST_F(ViewObjectTest, OtherEventsGoToTheObject) {
    auto* view = new ViewObject;
    const gv::EventStep step;
    // A step event is not handled here and gives 0.
    EXPECT_EQ(view->eventHandler(&step), 0);
}

// An event that claims to be a view event without being one.
class FakeViewEvent : public gv::Event {
public:
    // Only the type is set; the object is not an EventView.
    FakeViewEvent() { setType(gv::VIEW_EVENT); }
};

TEST_F(ViewObjectTest, ViewEventOfTheWrongClassIsRefused) {
    auto* view = new ViewObject;
    const FakeViewEvent fake;
    // The type matches but the dynamic cast to EventView fails, so the handler returns 0 and logs
    // one error line.
    EXPECT_EQ(view->eventHandler(&fake), 0);
    EXPECT_EQ(log.linesSinceMark(), std::vector<std::string>{
                              "ViewObject::eventHandler(): Error! Dynamic cast to EventView failed."});
}

} // namespace
