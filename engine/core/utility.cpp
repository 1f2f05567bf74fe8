#include "engine/core/utility.h"

#include <cctype>
#include <sstream>

#include "engine/core/AttributeText.h"
#include "engine/core/LogManager.h"
#include "engine/path/Path.h"

namespace gv {

namespace {

// The text match() read last: an empty attribute string looks keys up in it, so that a reader of
// many attributes parses its text once.
AttributeText& lastParse() {
    static AttributeText parsed;
    return parsed;
}

void traceParse(const AttributeText& parsed) {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(25, "match(): parsed.");
    int index = 0;
    for (const AttributeText::Pair& pair : parsed.pairs()) {
        log.writeLog(28, "\t%d  %s : %s", index++, pair.first.c_str(), pair.second.c_str());
    }
}

} // namespace

std::string withoutSpace(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            result += c;
        }
    }
    return result;
}

std::string match(std::string attributes, std::string key) {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(25, "match(\"%s\", \"%s\")", attributes.c_str(), key.c_str());
    if (!attributes.empty()) {
        lastParse() = AttributeText(attributes);
        traceParse(lastParse());
    }
    log.writeLog(25, "match(): Looking for match '%s' among %d items.", key.c_str(),
                 static_cast<int>(lastParse().size()));
    return lastParse().value(key);
}

std::string toString(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string toString(bool value) { return value ? "true" : "false"; }

std::string toString(Path path) {
    std::string text;
    // Rewinding fails on a finished path, which therefore writes nothing.
    path.setIndex(0);
    for (; !path.isDone(); path.advance()) {
        const Vector node = path.getCurrentNode();
        text += toString(node.getX()) + " " + toString(node.getY()) + "|";
    }
    return text;
}

} // namespace gv
