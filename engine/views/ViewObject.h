#pragma once

#include <optional>
#include <string>

#include <SFML/Graphics/Color.hpp>

#include "engine/display/Color.h"
#include "engine/world/Object.h"

namespace gv {

enum TextAlign : int;

// The nine places on the screen a view object can stand at, or UNDEFINED_LOCATION when it was
// placed by position.
enum ViewObjectLocation : int {
    UNDEFINED_LOCATION = -1,
    TOP_LEFT = 0,
    TOP_CENTER,
    TOP_RIGHT,
    CENTER_LEFT,
    CENTER_CENTER,
    CENTER_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
};

// The attributes a view object adds to an object; each has a modified flag, and the names are
// its serialisation keywords. Also the order they are written in.
enum ViewObjectAttribute : int {
    VIEW_STRING = 0,
    VALUE,
    BORDER,
    COLOR,
    LOCATION,
    DRAW_VALUE,
    VIEW_ATTRIBUTE_COUNT
};

// A heads-up-display element: a label with an optional value, optionally framed, standing on the
// screen rather than in the world. Its position is in view coordinates (cells from the view's
// top-left corner). It listens to "gv-view" events and takes the value of those tagged with its
// label, so game code can change a counter without holding the object.
class ViewObject : public Object {
public:
    // A bordered, empty label showing 0 at the top centre: SPECTRAL, at the highest altitude,
    // of type "ViewObject".
    ViewObject();

    // Placing the object by position drops its location.
    int setPosition(Vector position) override;
    // Takes the value of "gv-view" events tagged with the view string (1), ignores other tags (0);
    // other events go to the object.
    int eventHandler(const Event* event) override;
    // The label and value centred on the position, and the border around them. Returns the sum of
    // the display's results, 0 when all were drawn.
    int draw() override;
    // The object's attributes followed by the selected view attributes.
    std::string serialize(std::string attributes) override;
    // The object's attributes, then the view attributes found in `text`. Returns the object's result.
    int deserialize(std::string text) override;
    // Whether a view attribute or an object attribute changed since it was last serialised.
    bool isModified() const override;
    using Object::isModified;
    virtual bool isModified(ViewObjectAttribute attribute) const;

    // Places the object at one of the nine locations of the current view; other values are
    // logged and ignored.
    void setLocation(int location);
    int getLocation() const { return location_; }
    void setViewString(std::string viewString);
    std::string getViewString() const { return viewString_; }
    void setValue(int value);
    int getValue() const { return value_; }
    // Also moves an object at a location to the row that the border gives it.
    void setBorder(bool border);
    bool getBorder() const { return border_; }
    // One of the eight named colours, on the backgrounds of the cells it is drawn over. Replaces
    // the colours of setColors.
    void setColor(Color color);
    Color getColor() const { return color_; }
    // Any colour, on `background` (NO_BACKGROUND keeps the cells'), until the next setColor. Not
    // serialised: it belongs to how a game draws its panel, not to the object's state.
    void setColors(sf::Color foreground, sf::Color background = NO_BACKGROUND);
    void setDrawValue(bool drawValue);
    bool getDrawValue() const { return drawValue_; }

private:
    // The label with the value and the padding that the border and draw-value settings give.
    std::string displayText() const;
    int drawBorder(Vector centre, int length) const;
    // `text` at `position` in the view object's colours.
    int drawPiece(Vector position, const std::string& text, TextAlign align) const;
    void readViewAttributes(const std::string& text);
    std::string viewAttributeText(ViewObjectAttribute attribute) const;

    std::string viewString_;
    int value_ = 0;
    bool drawValue_ = true;
    bool border_ = true;
    Color color_ = WHITE;
    // The colours of setColors, when set.
    std::optional<sf::Color> ink_;
    sf::Color background_ = NO_BACKGROUND;
    int location_ = UNDEFINED_LOCATION;
    bool viewModified_[VIEW_ATTRIBUTE_COUNT];
};

} // namespace gv
