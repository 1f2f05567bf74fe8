// Writing an object's attributes as an attribute string, and reading them back.

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/core/logExcerpt.h"
#include "engine/core/utility.h"
#include "engine/world/Object.h"
#include "engine/world/attributeText.h"

namespace gv {

namespace {

// The order attributes are written in; not the index order (DIRECTION comes before SPEED and
// FOLLOW_PATH before PATH).
const ObjectAttribute WRITE_ORDER[] = {ID,    ACTIVE,       VISIBLE,  EVENTS,      BOX,     POSITION,
                                       TYPE,  ANIMATION,    ALTITUDE, SOLIDNESS,   NO_SOFT, DIRECTION,
                                       SPEED, ACCELERATION, SHAPE,    FOLLOW_PATH, PATH,    AVOID_COLLISIONS};

// Selection keywords, by attribute index.
const char* const KEYWORDS[ATTRIBUTE_COUNT] = {
    "ID,",        "ACTIVE,",       "VISIBLE,",  "EVENTS,",    "BOX,",         "POSITION,",
    "TYPE,",      "ANIMATION,",    "ALTITUDE,", "SOLIDNESS,", "NO_SOFT,",     "SPEED,",
    "DIRECTION,", "ACCELERATION,", "SHAPE,",    "PATH,",      "FOLLOW_PATH,", "AVOID_COLLISIONS,"};

const LogManager& log() { return LogManager::getInstance(); }

// A value of the line parsed last; empty when the key is absent.
std::string lookup(const std::string& key) { return match("", key); }

// Keys run event_name[0], event_name[1] and so on, the same indices readEvents looks up.
std::string eventKey(int index) { return "event_name[" + std::to_string(index) + "]"; }

// Writes the corner's x and y, then the horizontal and vertical extents, under the four keys that
// readPlacement needs together.
std::string boxText(const Box& box) {
    return attributeItem("box-corner-x", toString(box.getCorner().getX())) +
           attributeItem("box-corner-y", toString(box.getCorner().getY())) +
           attributeItem("box-horizontal", toString(box.getHorizontal())) +
           attributeItem("box-vertical", toString(box.getVertical()));
}

std::string vectorText(const std::string& xKey, const std::string& yKey, Vector vector) {
    return attributeItem(xKey, toString(vector.getX())) + attributeItem(yKey, toString(vector.getY()));
}

// Type, color and opacity are written as integers and the size through toString. readShape applies
// none of them unless all four keys come back.
std::string shapeText(const Shape& shape) {
    return attributeItem("shape", std::to_string(shape.getType())) +
           attributeItem("size", toString(shape.getSize())) +
           attributeItem("color", std::to_string(shape.getColor())) +
           attributeItem("opacity", std::to_string(shape.getOpacity()));
}

std::string pathText(const Path& path) {
    return attributeItem("path", toString(path)) +
           attributeItem("path_index", std::to_string(path.getIndex()));
}

// Serialisation details are logged at this level.
constexpr int SERIALIZATION_LOG_LEVEL = 20;

// One value of the line being read, logged at the serialisation level (see readAttribute).
template <typename Value> bool readValue(const char* key, const char* format, Value& value) {
    // Returns whether the key was present; each caller applies the value only when this is true.
    return readAttribute(key, SERIALIZATION_LOG_LEVEL, format, value);
}

// The value of the first pair with `key` in `line`, blanks kept. The attribute parser removes
// every blank, also the one between a path node's coordinates.
std::string valueWithBlanks(const std::string& line, const std::string& key) {
    // Pairs are split on commas and key from value on colons. For "id:3,path:1 2|3 4|," the pair
    // "path:1 2|3 4|" yields "1 2|3 4|".
    std::istringstream pairs(line);
    std::string pair;
    while (std::getline(pairs, pair, ',')) {
        // Leading colons are skipped. A pair made only of colons, or the empty piece after a
        // trailing comma, is passed over.
        const std::size_t start = pair.find_first_not_of(':');
        if (start == std::string::npos) {
            continue;
        }
        const std::size_t colon = pair.find(':', start);
        // The key is compared without blanks, so " path " matches "path". A pair with no colon has
        // its whole text as key, because substr with an npos length runs to the end.
        if (withoutSpace(pair.substr(start, colon - start)) != key) {
            continue;
        }
        // A pair with the key but no colon, or nothing after its colons, yields an empty value.
        const std::size_t valueStart =
            colon == std::string::npos ? colon : pair.find_first_not_of(':', colon);
        if (valueStart == std::string::npos) {
            return "";
        }
        const std::size_t end = pair.find(':', valueStart);
        // The value stops at the next colon, or runs to the end of the pair when there is none.
        return pair.substr(valueStart, end == std::string::npos ? end : end - valueStart);
    }
    // An absent key gives an empty string, like lookup, so the comparison in pathValue treats both
    // absences alike.
    return "";
}

// Nodes "x y|x y|..." up to the first malformed one, which is logged.
std::vector<Vector> parseNodes(std::string text) {
    std::vector<Vector> nodes;
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        // A node counts only once its '|' is found, so text after the last bar is dropped without
        // a log. For example, "1 2|3" yields one node.
        if (bar == std::string::npos) {
            break;
        }
        const std::string node = text.substr(0, bar);
        const std::size_t start = node.find_first_not_of(" \t");
        // A node needs a blank after its first non-blank character. "12" or an all-blank node has
        // none and stops the parse, keeping the nodes already read.
        const std::size_t blank = start == std::string::npos ? start : node.find_first_of(" \t", start);
        if (blank == std::string::npos) {
            log().writeLog("Object::deserialize(): malformed node %s%s.", logExcerpt(text).c_str(),
                           logLengthNote(text).c_str());
            log().writeLog("\tNot added.");
            break;
        }
        // x is the text before that blank and y is everything after it; "1 2" gives Vector(1, 2).
        nodes.emplace_back(toNumber(node.substr(0, blank)), toNumber(node.substr(blank + 1)));
        // Drops the node and its bar, so the loop ends when the text is used up.
        text.erase(0, bar + 1);
    }
    return nodes;
}

// The "path" value, with the blanks between coordinates that the parse dropped. The line's own
// text is used only when it is the same value, blanks aside.
std::string pathValue(const std::string& line) {
    // lookup gives the parser's value with every blank removed, for example "12|34|" for "1 2|3
    // 4|".
    const std::string parsed = lookup("path");
    const std::string withBlanks = valueWithBlanks(line, "path");
    // "1 2|3 4|" without blanks is "12|34|", which matches the parse, so the blanked text is used.
    // Any other difference falls back to the parsed value.
    return withoutSpace(withBlanks) == parsed ? withBlanks : parsed;
}

} // namespace

std::string Object::serialize(std::string attributes) {
    log().writeLog(SERIALIZATION_LOG_LEVEL, "Object::serialize(): attr is '%s'", attributes.c_str());
    // The warning skips an empty selection and ALL_ATTRIBUTES. Any other selection is expected to
    // end in a comma like the KEYWORDS entries, and writing goes on either way.
    if (!attributes.empty() && attributes != ALL_ATTRIBUTES && attributes.back() != ',') {
        log().writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','",
                       attributes.c_str());
    }
    std::string text;
    // Both tables must stay in step with the ObjectAttribute enum: KEYWORDS is indexed by its
    // values, and WRITE_ORDER lists each attribute once.
    for (ObjectAttribute attribute : WRITE_ORDER) {
        if (isSelected(attributes, KEYWORDS[attribute], isModified(attribute))) {
            text += attributeText(attribute, attributes);
            // Only attributes actually written lose their modified flag, so changes that were not
            // selected stay marked for a later call.
            setModified(attribute, false);
        }
    }
    return text;
}

std::string Object::attributeText(ObjectAttribute attribute, const std::string& selection) {
    switch (attribute) {
    case ID:
        return attributeItem("id", std::to_string(id_));
    case ACTIVE:
        return attributeItem("is_active", toString(active_));
    case VISIBLE:
        return attributeItem("is_visible", toString(visible_));
    case EVENTS: {
        // The count comes first so that readEvents knows how many indexed names to look for.
        std::string text = attributeItem("event_count", std::to_string(eventNames_.size()));
        for (std::size_t i = 0; i < eventNames_.size(); i++) {
            // Names are written in eventNames_ order under indices 0 to size-1.
            text += attributeItem(eventKey(static_cast<int>(i)), eventNames_[i]);
        }
        return text;
    }
    case BOX:
        return boxText(box_);
    case POSITION:
        return vectorText("pos-x", "pos-y", position_);
    case TYPE:
        return attributeItem("type", type_);
    case ANIMATION:
        // The animation writes itself for "ALL" and "ANIMATION," too, not only when it changed.
        return animation_.serialize(selection);
    case ALTITUDE:
        return attributeItem("altitude", std::to_string(altitude_));
    case SOLIDNESS:
        return attributeItem("solidness", std::to_string(solidness_));
    case NO_SOFT:
        return attributeItem("no_soft", toString(noSoft_));
    case SPEED:
        return attributeItem("speed", toString(speed_));
    case DIRECTION:
        return vectorText("x_direction", "y_direction", direction_);
    case ACCELERATION:
        return vectorText("x_acceleration", "y_acceleration", acceleration_);
    case SHAPE:
        return shapeText(shape_);
    case PATH:
        return pathText(path_);
    case FOLLOW_PATH:
        return attributeItem("follow_path", toString(followPath_));
    case AVOID_COLLISIONS:
        return attributeItem("avoid_collisions", toString(avoidCollisions_));
    // Not a real attribute; it falls through to the empty text below.
    case ATTRIBUTE_COUNT:
        break;
    }
    return "";
}

int Object::deserialize(std::string text) {
    // An empty text would be answered from whatever the parser read last.
    if (text.empty()) {
        // Returns success without touching the object.
        return 0;
    }
    // Parsed once here; the readers look their keys up in this parse.
    match(text, "id");
    // Each reader applies only the keys it finds, so a text holding some attributes changes just
    // those.
    readIdentity();
    readEvents();
    readPlacement();
    // The animation parses the same text again, so the lookups that follow still find its pairs.
    animation_.deserialize(text);
    readMotion();
    readShape();
    // The path is read last and gets the raw text, because the parse loses the blanks inside the
    // node list.
    readPath(text);
    // Missing or malformed values are logged or skipped, never reported: the result is always 0.
    return 0;
}

void Object::readIdentity() {
    int id = 0;
    if (readValue("id", "Object::deserialize(): id is %d", id)) {
        takeId(id);
    }
    bool flag = false;
    if (readValue("is_active", "Object::deserialize(): is_active is %s", flag)) {
        setActive(flag);
    }
    if (readValue("is_visible", "Object::deserialize(): is_visible is %s", flag)) {
        setVisible(flag);
    }
}

void Object::readEvents() {
    int count = 0;
    // Without event_count, the current interests stay as they are.
    if (!readValue("event_count", "Object::deserialize(): event_count is %d", count)) {
        return;
    }
    // No object holds more types than that, so the text cannot be right.
    if (count < 0 || count > MAX_OBJECT_EVENTS) {
        log().writeLog("Object::deserialize(): Warning! event_count %d is outside 0 to %d. Ignored.", count,
                       MAX_OBJECT_EVENTS);
        return;
    }
    // A copy is walked, in reverse, so the loop does not depend on eventNames_ while
    // unregisterInterest runs.
    const std::vector<std::string> registered = eventNames_;
    for (auto name = registered.rbegin(); name != registered.rend(); ++name) {
        unregisterInterest(*name);
    }
    // Names are looked up for indices 0 to count-1. A missing or empty name is skipped, so fewer
    // than count interests may be registered.
    for (int i = 0; i < count; i++) {
        const std::string name = lookup(eventKey(i));
        if (!name.empty()) {
            log().writeLog(SERIALIZATION_LOG_LEVEL, "Object::deserialize(): event_name[%d] is '%s'", i,
                           name.c_str());
            registerInterest(name);
        }
    }
}

void Object::readPlacement() {
    // Box values are read as numbers, so that a box written out comes back the same; the log
    // shows their integer part.
    const char* const boxKeys[] = {"box-corner-x", "box-corner-y", "box-horizontal", "box-vertical"};
    const char* const boxFormats[] = {
        "Object::deserialize(): box-corner-x is %d", "Object::deserialize(): box-corner-y is %d",
        "Object::deserialize(): box-horizontal is %d", "Object::deserialize(): box-vertical is %d"};
    // Values are collected first and applied together, so a partial box never replaces the current
    // one.
    float box[4] = {};
    bool complete = true;
    for (int i = 0; i < 4; i++) {
        const std::string value = lookup(boxKeys[i]);
        if (value.empty()) {
            complete = false;
            continue;
        }
        // For example, "2.5" is logged as 2 but stored as 2.5.
        log().writeLog(SERIALIZATION_LOG_LEVEL, boxFormats[i], toInteger(value));
        box[i] = toNumber(value);
    }
    if (complete) {
        setBox(Box(Vector(box[0], box[1]), box[2], box[3]));
    } else {
        log().writeLog(SERIALIZATION_LOG_LEVEL, "Object::deserialize(): box not complete, so ignoring.");
    }

    float x = 0;
    float y = 0;
    const bool hasX = readValue("pos-x", "Object::deserialize(): pos-x is %.2f", x);
    const bool hasY = readValue("pos-y", "Object::deserialize(): pos-y is %.2f", y);
    // Position, like the box, is applied only when both coordinates were read.
    if (hasX && hasY) {
        setPosition(Vector(x, y));
    } else {
        log().writeLog(SERIALIZATION_LOG_LEVEL, "Object::deserialize(): position not complete, so ignoring.");
    }

    std::string type;
    if (readValue("type", "Object::deserialize(): type is %s", type)) {
        setType(type);
    }
}

void Object::readMotion() {
    int value = 0;
    if (readValue("altitude", "Object::deserialize(): altitude is %d", value)) {
        setAltitude(value);
    }
    if (readValue("solidness", "Object::deserialize(): solidness is %d", value)) {
        // The number is taken as the Solidness value that attributeText wrote with std::to_string.
        setSolidness(static_cast<Solidness>(value));
    }
    bool flag = false;
    if (readValue("no_soft", "Object::deserialize(): no_soft is %s", flag)) {
        setNoSoft(flag);
    }
    float number = 0;
    if (readValue("x_direction", "Object::deserialize(): x_direction is %.2f", number)) {
        // x goes straight into direction_ with no setter. Only a y value applies the direction,
        // through setVelocity together with the x now held.
        direction_.setX(number);
    }
    if (readValue("y_direction", "Object::deserialize(): y_direction is %.2f", number)) {
        setVelocity(Vector(direction_.getX(), number));
    }
    // Speed is applied after both direction components.
    if (readValue("speed", "Object::deserialize(): speed is %.2f", number)) {
        setSpeed(number);
    }
    if (readValue("x_acceleration", "Object::deserialize(): x_acceleration is %.2f", number)) {
        // Each acceleration component is applied alone, keeping the other one already held; an
        // x_acceleration key on its own leaves the current y.
        setAcceleration(Vector(number, acceleration_.getY()));
    }
    if (readValue("y_acceleration", "Object::deserialize(): y_acceleration is %.2f", number)) {
        setAcceleration(Vector(acceleration_.getX(), number));
    }
}

void Object::readShape() {
    // Works on a copy of the current shape, so nothing changes unless all four keys were found.
    Shape shape = shape_;
    std::string value;
    int found = 0;
    if (readValue("shape", "Object::deserialize(): shape is '%s'", value)) {
        shape.setType(toInteger(value));
        found++;
    }
    if (readValue("size", "Object::deserialize(): size is '%s'", value)) {
        shape.setSize(toNumber(value));
        found++;
    }
    if (readValue("color", "Object::deserialize(): color is '%s'", value)) {
        shape.setColor(static_cast<Color>(toInteger(value)));
        found++;
    }
    if (readValue("opacity", "Object::deserialize(): opacity is '%s'", value)) {
        shape.setOpacity(toInteger(value));
        found++;
    }
    if (found == 4) {
        setShape(shape);
    }
}

void Object::applyFollowPath(bool followPath) {
    if (followPath) {
        setFollowPath(true);
        return;
    }
    // setFollowPath would point the direction at the next node even so, losing the direction
    // that was just read.
    followPath_ = false;
    // Marks FOLLOW_PATH as modified, so isModified reports it to a later serialize.
    setModified(FOLLOW_PATH);
}

void Object::readPath(const std::string& line) {
    // An empty value, from a missing key or an empty path, leaves the current path untouched.
    const std::string nodes = pathValue(line);
    if (!nodes.empty()) {
        Path path;
        // A fresh Path holds just the parsed nodes, up to any malformed one.
        path.setNodes(parseNodes(nodes));
        setPath(path);
    }
    bool flag = false;
    // Read after the path is set, so setFollowPath(true) works on the new path's nodes.
    if (readValue("follow_path", "Object::deserialize(): follow_path is %s", flag)) {
        applyFollowPath(flag);
    }
    if (readValue("avoid_collisions", "Object::deserialize(): avoid_collisions is %s", flag)) {
        setAvoidCollisions(flag);
    }
}

} // namespace gv
