/*
 * Keeps the first start-up failure line in a static string until it is cleared; every reported
 * line is also logged. It also builds the two failure lines the managers share, one for a setting
 * out of range and one for a window size.
 */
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
    // Only the first line since the last clear is kept; later ones are logged but do not replace
    // it.
    if (keptLine().empty()) {
        keptLine() = line;
    }
}

std::string startUpFailure() { return keptLine(); }

void clearStartUpFailure() { keptLine().clear(); }

std::string settingRangeFailure(const std::string& origin, const std::string& key, const std::string& value,
                                const std::string& min, const std::string& max) {
    // For example, origin "Config", key "fps", value "0", min "1" and max "240" give "Config:
    // Error! fps is 0; it must be from 1 to 240."
    return origin + ": Error! " + key + " is " + value + "; it must be from " + min + " to " + max + ".";
}

std::string windowSizeFailure(const std::string& origin, const std::string& charsKey, const std::string& charsShown,
                              const std::string& pixelsKey, const std::string& pixelsShown, int chars, int pixels,
                              int maxPixels) {
    // For example, with 80 characters, 60 pixels and a maximum of 4096 pixels, the line ends "must
    // be from 1 to 60, or <pixelsKey> from 80 to 4096."
    return origin + ": Error! " + charsKey + " is " + charsShown + " and " + pixelsKey + " is " + pixelsShown +
           "; a window needs a pixel for each character, so " + charsKey + " must be from 1 to " +
           std::to_string(pixels) + ", or " + pixelsKey + " from " + std::to_string(chars) + " to " +
           std::to_string(maxPixels) + ".";
}

} // namespace gv
