/*
 * Implements a spectral object, drawn at the highest altitude, that shows a string and optionally
 * a value at a named screen location or a free position. The setters of view attributes raise that
 * attribute's flag in viewModified_ when the value changes. serialize writes the selected
 * attributes and clears their flags, and deserialize reads them back through the same setters.
 * Values change directly or through VIEW_EVENTs tagged with the view string.
 */
#include "engine/views/ViewObject.h"

#include <algorithm>

#include "engine/core/EventView.h"
#include "engine/core/LogManager.h"
#include "engine/core/utility.h"
#include "engine/display/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "engine/world/attributeText.h"

namespace gv {

namespace {

const std::string VIEW_OBJECT_TYPE = "ViewObject";

// Selection keywords and attribute keys, by view attribute index.
const char* const VIEW_KEYWORDS[VIEW_ATTRIBUTE_COUNT] = {"VIEW_STRING,", "VALUE,",    "BORDER,",
                                                         "COLOR,",       "LOCATION,", "DRAW_VALUE,"};
// Both tables are indexed by ViewObjectAttribute, so their order must follow it.
const char* const VIEW_KEYS[VIEW_ATTRIBUTE_COUNT] = {"view_string", "view_value",    "view_border",
                                                     "view_color",  "view_location", "view_draw_value"};

const LogManager& log() { return LogManager::getInstance(); }

// View attributes read back are logged at this level.
constexpr int VIEW_LOG_LEVEL = 10;

// locationX and locationY read a location as row * 3 + column.
bool isLocation(int location) { return location >= TOP_LEFT && location <= BOTTOM_RIGHT; }

// Columns: left, centre, right; the centre of the middle row is computed apart from the others'.
float locationX(int location, float width) {
    // Example: a view 80 wide puts the left column at 13.33 and the right one at 66.67.
    switch (location % 3) {
    case 0:
        return width / 6;
    case 2:
        return width * 5 / 6;
    default:
        return location == CENTER_CENTER ? width * 0.5f : width * 3 / 6;
    }
}

// Rows: top, centre, bottom. Without a border the top and bottom rows reach the screen's edges
// and the centre row moves up by one.
float locationY(int location, float height, bool border) {
    // Example: a view 24 high puts the rows at 1, 12 and 22 with a border, and at 0, 11 and 23
    // without one.
    switch (location / 3) {
    case 0:
        return border ? 1.0f : 0.0f;
    case 1:
        return border ? height * 0.5f : height * 0.5f - 1;
    default:
        return border ? height - 2 : height - 1;
    }
}

} // namespace

// Every flag starts raised, so the first serialisation writes every view attribute; the default
// location is computed from the world's view size at this moment.
ViewObject::ViewObject() {
    std::fill(std::begin(viewModified_), std::end(viewModified_), true);
    setSolidness(SPECTRAL);
    setAltitude(MAX_ALTITUDE);
    setType(VIEW_OBJECT_TYPE);
    setLocation(TOP_CENTER);
    registerInterest(VIEW_EVENT);
}

int ViewObject::setPosition(Vector position) {
    if (position == getPosition()) {
        return 0;
    }
    // A free position drops the named location, so a later border change no longer moves the
    // object.
    location_ = UNDEFINED_LOCATION;
    Object::setPosition(position);
    viewModified_[LOCATION] = true;
    return 0;
}

void ViewObject::setLocation(int location) {
    if (!isLocation(location)) {
        log().writeLog("ViewObject::setLocation(): Warning! Location out of range (%d). Ignored.", location);
        return;
    }
    const Box view = WorldManager::getInstance().getView();
    setPosition(
        Vector(locationX(location, view.getHorizontal()), locationY(location, view.getVertical(), border_)));
    // Set after setPosition, which clears location_ whenever the position changes.
    location_ = location;
    viewModified_[LOCATION] = true;
}

void ViewObject::setViewString(std::string viewString) {
    if (viewString != viewString_) {
        viewString_ = std::move(viewString);
        viewModified_[VIEW_STRING] = true;
    }
}

void ViewObject::setValue(int value) {
    if (value != value_) {
        value_ = value;
        viewModified_[VALUE] = true;
    }
}

void ViewObject::setBorder(bool border) {
    if (border == border_) {
        return;
    }
    border_ = border;
    viewModified_[BORDER] = true;
    // Re-applying the named location moves the object to the row for the new border setting.
    if (location_ != UNDEFINED_LOCATION) {
        setLocation(location_);
    }
}

void ViewObject::setColor(Color color) {
    // A named colour discards the explicit colours from setColors, which drawPiece would otherwise
    // prefer.
    ink_.reset();
    background_ = NO_BACKGROUND;
    if (color != color_) {
        color_ = color;
        viewModified_[COLOR] = true;
    }
}

// The explicit colours are not among the serialised attributes, so no flag is raised.
void ViewObject::setColors(sf::Color foreground, sf::Color background) {
    ink_ = foreground;
    background_ = background;
}

void ViewObject::setDrawValue(bool drawValue) {
    // Marked like the other view attributes, so that a change reaches the next serialisation.
    if (drawValue != drawValue_) {
        drawValue_ = drawValue;
        viewModified_[DRAW_VALUE] = true;
    }
}

bool ViewObject::isModified(ViewObjectAttribute attribute) const {
    return attribute >= 0 && attribute < VIEW_ATTRIBUTE_COUNT && viewModified_[attribute];
}

bool ViewObject::isModified() const {
    for (int i = 0; i < VIEW_ATTRIBUTE_COUNT; i++) {
        log().writeLog(10, "ViewObject::isModified(): %d is %s", i, toString(viewModified_[i]).c_str());
        if (viewModified_[i]) {
            return true;
        }
    }
    return Object::isModified();
}

int ViewObject::eventHandler(const Event* event) {
    if (event->getType() != VIEW_EVENT) {
        return Object::eventHandler(event);
    }
    // A VIEW_EVENT that is not an EventView is logged and reported as not handled.
    const auto* viewEvent = dynamic_cast<const EventView*>(event);
    if (!viewEvent) {
        log().writeLog("ViewObject::eventHandler(): Error! Dynamic cast to EventView failed.");
        return 0;
    }
    // Only events tagged with this object's view string apply, so several view objects can share
    // the event type.
    if (viewEvent->getTag() != viewString_) {
        return 0;
    }
    const long long value = viewEvent->getValue();
    // The sum is formed in long long before clampToInt. Example: with value_ 10 and event value 5,
    // a delta event gives 15 and any other event gives 5.
    setValue(clampToInt(viewEvent->getDelta() ? value_ + value : value));
    return 1;
}

std::string ViewObject::displayText() const {
    std::string text = viewString_;
    if (drawValue_) {
        text += " " + std::to_string(value_);
    }
    // Example: "Score" with value 7 and a border gives " Score 7 ", so the bars stand one space
    // off the words.
    return border_ ? " " + text + " " : text;
}

int ViewObject::draw() {
    const std::string text = displayText();
    // The position is kept in view coordinates, as setLocation computes it, and converted to world
    // coordinates for drawing.
    const Vector centre = viewToWorld(getPosition());
    int result = drawPiece(centre, text, ALIGN_CENTER);
    if (border_) {
        result += drawBorder(centre, static_cast<int>(text.size()));
    }
    return result;
}

int ViewObject::drawBorder(Vector centre, int length) const {
    const std::string line(static_cast<std::size_t>(length), '-');
    const float x = centre.getX();
    const float y = centre.getY();
    // The text starts at x - length / 2 (integer halving); the bars stand just outside it.
    const float left = x - static_cast<float>(length / 2) - 1;
    // Example: length 9 at x 40 puts the text on 36 to 44 (40 - 9/2 = 36), the bars at 35 and 45,
    // and the dashes one row above and one below.
    return drawPiece(Vector(x, y - 1), line, ALIGN_CENTER) + drawPiece(Vector(x, y + 1), line, ALIGN_CENTER) +
           drawPiece(Vector(left, y), "|", ALIGN_LEFT) +
           drawPiece(Vector(left + static_cast<float>(length) + 1, y), "|", ALIGN_LEFT);
}

int ViewObject::drawPiece(Vector position, const std::string& text, TextAlign align) const {
    DisplayManager& display = DisplayManager::getInstance();
    // Explicit colours from setColors win; otherwise only the named colour is passed.
    return ink_ ? display.drawText(position, text, align, *ink_, background_)
                : display.drawText(position, text, align, color_);
}

std::string ViewObject::serialize(std::string attributes) {
    log().writeLog(25, "ViewObject::serialize(): attr is '%s'", attributes.c_str());
    std::string text = Object::serialize(attributes);
    for (int i = 0; i < VIEW_ATTRIBUTE_COUNT; i++) {
        const auto attribute = static_cast<ViewObjectAttribute>(i);
        // Each attribute that isSelected picks is written and its flag cleared, so the flags track
        // changes since the last serialisation.
        if (isSelected(attributes, VIEW_KEYWORDS[i], viewModified_[i])) {
            text += attributeItem(VIEW_KEYS[i], viewAttributeText(attribute));
            viewModified_[i] = false;
        }
    }
    return text;
}

std::string ViewObject::viewAttributeText(ViewObjectAttribute attribute) const {
    switch (attribute) {
    case VIEW_STRING:
        return viewString_;
    case VALUE:
        return std::to_string(value_);
    case BORDER:
        return toString(border_);
    case COLOR:
        return std::to_string(color_);
    case LOCATION:
        return std::to_string(location_);
    case DRAW_VALUE:
        return toString(drawValue_);
    case VIEW_ATTRIBUTE_COUNT:
        break;
    }
    return "";
}

int ViewObject::deserialize(std::string text) {
    const int result = Object::deserialize(text);
    // An empty text would be answered from whatever the parser read last.
    if (!text.empty()) {
        readViewAttributes(text);
    }
    return result;
}

void ViewObject::readViewAttributes(const std::string& text) {
    // Parsed again: reading the object's attributes may have parsed other text in between.
    match(text, VIEW_KEYS[VIEW_STRING]);
    std::string viewString;
    if (readAttribute(VIEW_KEYS[VIEW_STRING], VIEW_LOG_LEVEL, "ViewObject::deserialize(): view_string is %s",
                      viewString)) {
        // Going through the setters raises the modified flag of every value that differs.
        setViewString(viewString);
    }
    int number = 0;
    if (readAttribute(VIEW_KEYS[VALUE], VIEW_LOG_LEVEL, "ViewObject::deserialize(): value is %d", number)) {
        setValue(number);
    }
    bool flag = false;
    if (readAttribute(VIEW_KEYS[BORDER], VIEW_LOG_LEVEL, "ViewObject::deserialize(): border is %s", flag)) {
        setBorder(flag);
    }
    if (readAttribute(VIEW_KEYS[COLOR], VIEW_LOG_LEVEL, "ViewObject::deserialize(): color is %d", number)) {
        // setColor also drops any explicit colours set by setColors.
        setColor(static_cast<Color>(number));
    }
    if (readAttribute(VIEW_KEYS[LOCATION], VIEW_LOG_LEVEL, "ViewObject::deserialize(): location is %d",
                      number)) {
        // Read after BORDER, so the location is placed for the border just restored; setLocation
        // logs and ignores a location out of range.
        setLocation(number);
    }
    if (readAttribute(VIEW_KEYS[DRAW_VALUE], VIEW_LOG_LEVEL, "ViewObject::deserialize(): draw_value is %s",
                      flag)) {
        setDrawValue(flag);
    }
}

} // namespace gv
