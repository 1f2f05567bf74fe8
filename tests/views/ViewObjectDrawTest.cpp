#include <gtest/gtest.h>

#include <string>

#include "engine/views/ViewObject.h"
#include "tests/views/viewTestSupport.h"

using gv::Vector;
using gv::ViewObject;

namespace {

// Drawing goes to the headless display's text mirror, read back after presenting the frame.
class ViewObjectDrawTest : public viewtest::ViewTest {
protected:
    static ViewObject* label(const std::string& text, int value) {
        auto* view = new ViewObject;
        view->setViewString(text);
        view->setValue(value);
        view->setLocation(gv::CENTER_CENTER);
        return view;
    }
    // An 80-cell row, blank but for `text` starting at column `start`.
    static std::string row(int start, const std::string& text) {
        std::string cells(80, ' ');
        cells.replace(static_cast<std::size_t>(start), text.size(), text);
        return cells;
    }
    static const std::string blank;
};

const std::string ViewObjectDrawTest::blank(80, ' ');

TEST_F(ViewObjectDrawTest, TextAndBorderFollowTheSettings) {
    struct Case {
        const char* name;
        std::string viewString;
        bool border;
        bool drawValue;
        std::string above;
        std::string middle;
        std::string below;
        int result;
    };
    // Centred on column 40 of row 12: the text starts at 40 - length / 2.
    const Case cases[] = {
        {"border and value", "Ammo", true, true, row(36, "---------"), row(35, "| Ammo 12 |"),
         row(36, "---------"), -5},
        {"border only", "Ammo", true, false, row(37, "------"), row(36, "| Ammo |"), row(37, "------"), -5},
        {"value only", "Ammo", false, true, blank, row(37, "Ammo 12"), blank, -1},
        {"label only", "Ammo", false, false, blank, row(38, "Ammo"), blank, -1},
        {"empty label", "", true, true, row(38, "-----"), row(37, "|  12 |"), row(38, "-----"), -5},
    };
    for (const Case& c : cases) {
        ViewObject* view = label(c.viewString, 12);
        view->setBorder(c.border);
        view->setDrawValue(c.drawValue);
        view->setPosition(Vector(40, 12));
        // Every display call fails without a window; the failures add up.
        EXPECT_EQ(view->draw(), c.result) << c.name;
        display().presentFrame();
        EXPECT_EQ(display().getCellRow(11), c.above) << c.name;
        EXPECT_EQ(display().getCellRow(12), c.middle) << c.name;
        EXPECT_EQ(display().getCellRow(13), c.below) << c.name;
        world().markForDelete(view);
        world().update();
    }
}

TEST_F(ViewObjectDrawTest, EmptyLabelShowsZeroFramedByFourDashes) {
    auto* view = new ViewObject;
    view->setPosition(Vector(10, 3));
    view->draw();
    display().presentFrame();
    EXPECT_EQ(display().getCellRow(2), row(8, "----"));
    EXPECT_EQ(display().getCellRow(3), row(7, "|  0 |"));
    EXPECT_EQ(display().getCellRow(4), row(8, "----"));
}

TEST_F(ViewObjectDrawTest, DrawnInItsColour) {
    ViewObject* view = label("Ammo", 7);
    view->setColor(gv::RED);
    view->draw();
    display().presentFrame();
    for (int x : {35, 37, 44}) {
        EXPECT_EQ(display().getCellColor(x, 12), sf::Color::Red) << x;
    }
    EXPECT_EQ(display().getCellColor(40, 11), sf::Color::Red);
}

// Any colour on any background, text and border alike, until a named colour is set again.
TEST_F(ViewObjectDrawTest, DrawnInAnyColourOnABackgroundUntilANamedColour) {
    ViewObject* view = label("Ammo", 7);
    const sf::Color ink(10, 200, 30);
    const sf::Color panel(20, 20, 60);
    view->setColors(ink, panel);
    view->draw();
    display().presentFrame();
    for (int x : {35, 37, 44}) {
        EXPECT_EQ(display().getCellColor(x, 12), ink) << x;
        EXPECT_EQ(display().getCellBackground(x, 12), panel) << x;
    }
    EXPECT_EQ(display().getCellBackground(40, 11), panel);
    view->setColor(gv::RED);
    view->draw();
    display().presentFrame();
    EXPECT_EQ(display().getCellColor(37, 12), sf::Color::Red);
    EXPECT_EQ(display().getCellBackground(37, 12), sf::Color::Black);
}

TEST_F(ViewObjectDrawTest, StaysOnTheScreenWhereverTheViewIs) {
    world().setView(gv::Box(Vector(100, 30), 80, 24));
    label("Ammo", 12);
    // Its world box lies outside the view; the world draws it all the same.
    world().draw();
    display().presentFrame();
    EXPECT_EQ(display().getCellRow(12), row(35, "| Ammo 12 |"));
}

} // namespace
