#include "engine/core/startUpFailure.h"

#include "engine/core/LogManager.h"

namespace gv {

namespace {

std::string& keptLine() {
    static std::string line;
    return line;
}

} // namespace

void reportStartUpFailure(const std::string& line) {
    LogManager::getInstance().writeLog("%s", line.c_str());
    if (keptLine().empty()) {
        keptLine() = line;
    }
}

std::string startUpFailure() { return keptLine(); }

void clearStartUpFailure() { keptLine().clear(); }

std::string settingRangeFailure(const std::string& origin, const std::string& key, const std::string& value,
                                const std::string& min, const std::string& max) {
    return origin + ": Error! " + key + " is " + value + "; it must be from " + min + " to " + max + ".";
}

} // namespace gv
