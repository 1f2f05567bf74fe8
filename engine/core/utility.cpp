#include "engine/core/utility.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

#include "engine/core/LogManager.h"
#include "engine/path/Path.h"

namespace gv {

namespace {

// The pairs of the last parse, shared by every caller.
struct MatchCache {
    std::string* keys = nullptr;
    std::string* values = nullptr;
    int count = 0;

    void release() {
        delete[] keys;
        delete[] values;
        keys = nullptr;
        values = nullptr;
        count = 0;
    }
};

MatchCache cache;


// Fills the cache from `attributes`; false when memory ran out.
bool parseIntoCache(const std::string& attributes) {
    const LogManager& log = LogManager::getInstance();
    cache.release();
    int slots = 1;
    for (char c : attributes) {
        slots += c == ',';
    }
    cache.count = slots;
    log.writeLog(25, "match(): number of elements allocated is %d", slots);
    cache.keys = new (std::nothrow) std::string[slots];
    if (!cache.keys) {
        log.writeLog("match(): unable to allocate key array!");
        cache.release();
        return false;
    }
    cache.values = new (std::nothrow) std::string[slots];
    if (!cache.values) {
        log.writeLog("match(): unable to allocate val array!");
        cache.release();
        return false;
    }
    char* copy = strdup(attributes.c_str());
    if (!copy) {
        log.writeLog("match(): Unable to call strdup()!");
        return false;
    }
    cache.count = 0;
    char* pairsState = nullptr;
    for (char* pair = strtok_r(copy, ",", &pairsState); pair; pair = strtok_r(nullptr, ",", &pairsState)) {
        log.writeLog(25, "\titem number %d", cache.count);
        log.writeLog(28, "\tp_element is '%s' (%p)", pair, static_cast<void*>(pair));
        char* partsState = nullptr;
        const char* key = strtok_r(pair, ":", &partsState);
        log.writeLog(28, "\ttoken is '%s' (%p)", key ? key : "(null)", static_cast<const void*>(key));
        if (!key) {
            break;
        }
        cache.keys[cache.count] = key;
        log.writeLog(25, "\tkey %s", key);
        const char* value = strtok_r(nullptr, ":", &partsState);
        cache.values[cache.count] = value ? value : "";
        log.writeLog(25, "\tval %s", cache.values[cache.count].c_str());
        cache.count++;
    }
    log.writeLog(25, "match(): parsed.");
    for (int i = 0; i < cache.count; i++) {
        log.writeLog(28, "\t%d  %s : %s", i, cache.keys[i].c_str(), cache.values[i].c_str());
    }
    std::free(copy);
    return true;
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
    if (!attributes.empty() && !parseIntoCache(withoutSpace(attributes))) {
        return "";
    }
    log.writeLog(25, "match(): Looking for match '%s' among %d items.", key.c_str(), cache.count);
    for (int i = 0; i < cache.count; i++) {
        log.writeLog(28, "match(): %d: %s == %s?", i, cache.keys[i].c_str(), key.c_str());
        if (cache.keys[i] == key) {
            return cache.values[i];
        }
    }
    return "";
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
