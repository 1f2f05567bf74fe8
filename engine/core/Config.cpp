/*
 * Loads the engine's settings from a "key:value," text into one shared Config, reading it from
 * GRAVLEN_CONFIG, else the player's own copy, else the data folder's. A table ties each key either
 * to an int field with bounds or to an applier function; applySettings walks that table over the
 * parsed AttributeText, and loadConfig then caps memory sizes and lets GRAVLEN_DISPLAY and an
 * explicit override replace the display. refusal() judges the file without changing this Config,
 * by loading it into a copy and checking ranges and window sizes. fileRefusal turns away
 * unreadable files before anything opens them, while a missing file simply means defaults.
 */
#include "engine/core/Config.h"

#include <climits>
#include <cstdlib>
#include <fstream>

#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/logExcerpt.h"
#include "engine/core/startUpFailure.h"
#include "engine/core/utility.h"
#include "engine/display/Color.h"
#include "engine/platform/fileCheck.h"
#include "engine/world/SpatialGrid.h"

namespace gv {

namespace {

// Values kept in windowStyle_; writeToLog shows anything other than STYLE_DEFAULT as fullscreen.
constexpr int STYLE_DEFAULT = 5;
constexpr int STYLE_FULLSCREEN = 8;
const char* const RULE = "-----------------------------------";

// The reason unreadableFileReason gives for a missing file, which only means: use the defaults.
const char* const MISSING = "does not exist";
// Some editors begin a UTF-8 file with this mark; it is not part of the first setting.
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const char* const ORIGIN = "Config::loadConfig()";

// Bounds of the number settings. Frames longer than ten seconds are no game loop; the log's cap
// is counted in bytes in a long, which holds no more on every system.
constexpr int MAX_FRAME_TIME = 10000;
// INT_MAX / 1024 is 2097151, so the cap times 1024 still fits in a 32-bit long.
constexpr int MAX_LOGFILE_KB = INT_MAX / 1024;
constexpr int MAX_WINDOW_PIXELS = 8192;
constexpr int MAX_WINDOW_CHARS = 1000;

// Read on each call, so a change to the environment is seen the next time a name is needed.
const char* chosenConfigFile() { return std::getenv("GRAVLEN_CONFIG"); }

// GRAVLEN_CONFIG, else the player's own copy, else the data folder's.
std::string configFileName() {
    const char* chosen = chosenConfigFile();
    if (chosen) {
        return chosen;
    }
    const std::string own = userConfigPath("gv-config.txt");
    // An empty path for the player's copy falls back to the data folder's file.
    return own.empty() ? dataPath("gv-config.txt") : own;
}

void setInt(const std::string& value, int& field) {
    if (!value.empty()) {
        // atoi reads leading digits and ignores the rest: "60fps" gives 60, "abc" gives 0; an
        // empty value keeps the default.
        field = std::atoi(value.c_str());
    }
}

void setBool(const std::string& value, bool& field) {
    if (!value.empty()) {
        // Only the exact text "true" sets true; "True" or "yes" set false, and an empty value
        // leaves the field alone.
        field = value == "true";
    }
}

void setString(const std::string& value, std::string& field) {
    if (!value.empty()) {
        field = value;
    }
}

// Appliers of one setting's value to the field it is kept in; none of these values is refused.
template <int Config::*field> std::string applyInt(Config& config, const std::string& value) {
    setInt(value, config.*field);
    return "";
}

template <bool Config::*field> std::string applyBool(Config& config, const std::string& value) {
    setBool(value, config.*field);
    return "";
}

template <std::string Config::*field> std::string applyString(Config& config, const std::string& value) {
    setString(value, config.*field);
    return "";
}

// atof reads the leading number: "1.5x" gives 1.5, "abc" gives 0; no bounds apply.
std::string applyFloat(float& field, const std::string& value) {
    if (!value.empty()) {
        field = static_cast<float>(std::atof(value.c_str()));
    }
    return "";
}

} // namespace

Config& Config::getInstance() {
    // Built on the first call and shared by every caller after.
    static Config instance;
    return instance;
}

// Assigning a fresh Config resets every field, the display override and the parsed settings
// included.
void Config::resetToDefaults() { *this = Config(); }

// min and max are not enforced when the value is applied; only outOfRange compares against them.
Config::Setting Config::number(const char* key, int Config::*field, int min, int max) {
    return {key, nullptr, field, min, max, false};
}

// Marked displayChecks, so outOfRange skips their bounds and only windowTooSmall looks at them
// here.
Config::Setting Config::windowNumber(const char* key, int Config::*field, int max) {
    return {key, nullptr, field, 1, max, true};
}

// No int field, so applySettings calls apply and outOfRange ignores the setting.
Config::Setting Config::other(const char* key, Apply apply) { return {key, apply, nullptr, 0, 0, false}; }

const std::vector<Config::Setting>& Config::settingsTable() {
    // The table's order is the order settings are applied and keys are listed, and the first
    // setting out of range in this order is the one refusal reports.
    static const std::vector<Setting> table = {
        number("frame_time", &Config::frameTime_, 0, MAX_FRAME_TIME),
        other("font_scale",
              [](Config& config, const std::string& value) { return applyFloat(config.fontScale_, value); }),
        windowNumber("window_horizontal_pixels", &Config::windowHorizontalPixels_, MAX_WINDOW_PIXELS),
        windowNumber("window_vertical_pixels", &Config::windowVerticalPixels_, MAX_WINDOW_PIXELS),
        windowNumber("window_horizontal_chars", &Config::windowHorizontalChars_, MAX_WINDOW_CHARS),
        windowNumber("window_vertical_chars", &Config::windowVerticalChars_, MAX_WINDOW_CHARS),
        other("window_background_color",
              [](Config& config, const std::string& value) { return config.applyColor(value); }),
        other("window_style", [](Config& config, const std::string& value) { return config.applyStyle(value); }),
        other("window_title", applyString<&Config::windowTitle_>),
        other("show_mouse", applyBool<&Config::showMouse_>),
        other("headless", applyBool<&Config::headless_>),
        other("display", applyString<&Config::display_>),
        other("font_file", applyString<&Config::fontFile_>),
        other("font_fallback_file", applyString<&Config::fontFallbackFile_>),
        other("logfile", applyString<&Config::logfile_>),
        // 0 or less: no cap.
        number("logfile_max_kb", &Config::logfileMaxKb_, INT_MIN, MAX_LOGFILE_KB),
        number("random_seed", &Config::randomSeed_, INT_MIN, INT_MAX),
        other("networking", applyBool<&Config::networking_>),
        number("grid_width", &Config::gridWidth_, 1, INT_MAX),
        number("grid_height", &Config::gridHeight_, 1, INT_MAX),
        number("quadtree_depth", &Config::quadtreeDepth_, 1, INT_MAX),
        number("quadtree_threshold", &Config::quadtreeThreshold_, 1, INT_MAX),
        other("network_host", applyString<&Config::networkHost_>),
        other("network_port", applyString<&Config::networkPort_>),
        // Held to the cap here, and to a workable length by the network manager, with a warning.
        number("network_max_message", &Config::networkMaxMessage_, INT_MIN, INT_MAX),
        number("collision_bucket_size", &Config::collisionBucketSize_, MIN_BUCKET_SIZE, MAX_BUCKET_SIZE),
        number("network_idle_timeout", &Config::networkIdleTimeout_, 0, INT_MAX),
        number("network_message_timeout", &Config::networkMessageTimeout_, 0, INT_MAX),
        other("network_keep_half_closed", applyBool<&Config::networkKeepHalfClosed_>),
        // Below 1 means the default, with a warning.
        number("sprite_max_file_bytes", &Config::spriteMaxFileBytes_, INT_MIN, INT_MAX),
    };
    return table;
}

std::vector<std::string> Config::keys() {
    std::vector<std::string> names;
    for (const Setting& setting : settingsTable()) {
        names.push_back(setting.key);
    }
    return names;
}

std::string Config::fileName() { return configFileName(); }

// A missing file is not refused, since it means the defaults; the advice differs by whether
// GRAVLEN_CONFIG chose the file.
std::string Config::fileRefusal() const {
    const std::string name = configFileName();
    const std::string reason = unreadableFileReason(name);
    if (reason.empty() || reason == MISSING) {
        return "";
    }
    const char* fix = chosenConfigFile() ? "set GRAVLEN_CONFIG to a readable configuration file, or unset it"
                                         : "replace it with a readable file, or set GRAVLEN_CONFIG to one";
    return "Config::readConfig(): Error! Configuration file '" + name + "' " + reason + "; " + fix + ".";
}

std::string Config::refusal() const {
    const std::string unreadable = fileRefusal();
    // A refused file returns its reason and a missing one returns "", before any reading is tried.
    if (!unreadable.empty() || unreadableFileReason(configFileName()) == MISSING) {
        return unreadable;
    }
    // The file is judged as loading it would leave the settings, without its warnings.
    Config loaded;
    // Starting from a copy keeps the current values for keys the file lacks and keeps the display
    // override; applySettings' warnings are discarded and limitSizes is not run.
    loaded = *this;
    loaded.settings_ = AttributeText(readConfig());
    loaded.applySettings();
    // Applied before checking so windowTooSmall sees the display that loading would finally
    // choose.
    loaded.applyDisplayChoice();
    return loaded.rangeRefusal();
}

std::string Config::readConfig() const {
    const std::string name = configFileName();
    // Opening a FIFO would wait for a writer; a refused file reads as no file at all.
    if (!fileRefusal().empty()) {
        return "";
    }
    std::ifstream file(name);
    if (!file) {
        LogManager::getInstance().writeLog(
            1, "Config::readConfig(): Cannot open Gravlen configuration file '%s'.", name.c_str());
        return "";
    }
    std::string joined;
    std::string line;
    // first is true only on the first line, the only one where the byte-order mark is stripped.
    for (bool first = true; std::getline(file, line); first = false) {
        if (first && line.rfind(BYTE_ORDER_MARK, 0) == 0) {
            line.erase(0, BYTE_ORDER_MARK.size());
        }
        // Drops the carriage return that ends lines in files saved with CRLF line ends.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Lines are joined with nothing between them, so each pair needs its own trailing comma:
        // "a:1" then "b:2" join to "a:1b:2", read as key a with value "1b" (atoi gives 1) and b
        // lost; only a '#' in the first column makes a comment line.
        if (!line.empty() && line[0] != '#') {
            joined += line;
        }
    }
    return joined;
}

void Config::loadConfig(std::string settings) {
    // An empty argument means read the file; a non-empty string is used instead of the file.
    const bool fromFile = settings.empty();
    if (fromFile) {
        settings = readConfig();
    }
    // The text is kept exactly as given, before any parsing.
    configString_ = settings;
    settings_ = AttributeText(settings);
    const LogManager& log = LogManager::getInstance();
    for (const std::string& warning : applySettings()) {
        log.writeLog("%s", warning.c_str());
    }
    // Warns only about a file that had text yet gave no known key a non-empty value; a string
    // passed in is never warned about.
    if (fromFile && !settings.empty() && !holdsASetting()) {
        log.writeLog("Config::loadConfig(): Warning! Configuration file '%s' holds no setting the engine reads "
                     "(key:value, with a comma after each); every setting keeps its default.",
                     configFileName().c_str());
    }
    // Caps are applied after the settings, so a file's oversized values are pulled back before the
    // display choice runs.
    limitSizes();
    applyDisplayChoice();
}

std::vector<std::string> Config::applySettings() {
    std::vector<std::string> warnings;
    for (const Setting& setting : settingsTable()) {
        const std::string value = settings_.value(setting.key);
        // The comma operator runs setInt for number settings and then yields an empty warning,
        // since those are never refused here.
        const std::string warning = setting.number ? (setInt(value, this->*setting.number), std::string())
                                                   : setting.apply(*this, value);
        if (!warning.empty()) {
            warnings.push_back(warning);
        }
    }
    return warnings;
}

bool Config::holdsASetting() const {
    for (const Setting& setting : settingsTable()) {
        // A key with an empty value does not count, because value() returns "" for both absent and
        // empty.
        if (!settings_.value(setting.key).empty()) {
            return true;
        }
    }
    return false;
}

std::string Config::rangeRefusal() const {
    for (const Setting& setting : settingsTable()) {
        const std::string refused = outOfRange(setting);
        if (!refused.empty()) {
            return refused;
        }
    }
    const std::string horizontal = windowTooSmall("window_horizontal_chars", windowHorizontalChars_,
                                                  "window_horizontal_pixels", windowHorizontalPixels_);
    return horizontal.empty() ? windowTooSmall("window_vertical_chars", windowVerticalChars_,
                                               "window_vertical_pixels", windowVerticalPixels_)
                              : horizontal;
}

std::string Config::outOfRange(const Setting& setting) const {
    if (!setting.number || setting.displayChecks) {
        return "";
    }
    const int value = this->*setting.number;
    // Both bounds are inclusive: frame_time 10000 passes, 10001 is refused.
    if (value >= setting.min && value <= setting.max) {
        return "";
    }
    return settingRangeFailure(ORIGIN, setting.key, shownValue(setting.key, value), std::to_string(setting.min),
                               std::to_string(setting.max));
}

// A window gives each character at least one pixel. Sizes out of their own range are left to the
// display manager, which names them; here only two sizes that each could work but not together.
std::string Config::windowTooSmall(const char* charsKey, int chars, const char* pixelsKey, int pixels) const {
    // Only a real window needs pixels for each character; headless or other displays are not
    // checked.
    const bool window = !headless_ && display_ == DISPLAY_WINDOW;
    // For example 100 characters across 80 pixels is refused, while 100 across 100 passes; sizes
    // already out of their own range are skipped.
    if (!window || chars <= pixels || chars > MAX_WINDOW_CHARS || pixels < 1) {
        return "";
    }
    return windowSizeFailure(ORIGIN, charsKey, shownValue(charsKey, chars), pixelsKey, shownValue(pixelsKey, pixels),
                             chars, pixels, MAX_WINDOW_PIXELS);
}

std::string Config::shownValue(const std::string& key, int value) const {
    std::string shown = std::to_string(value);
    const std::string text = settings_.value(key);
    // Shows the text read only when it differs from the number: 60 read from "60fps" shows as "60
    // (read from '60fps')".
    if (!text.empty() && text != shown) {
        shown += " (read from '" + logExcerpt(text) + "')";
    }
    return shown;
}

std::string Config::getSettingText(const std::string& key) const { return settings_.value(key); }

void Config::overrideDisplay(const std::string& display) {
    // Kept apart from display_ so applyDisplayChoice can reapply it after later loads, over both
    // the file and the environment.
    displayOverride_ = display;
    display_ = display;
}

void Config::applyDisplayChoice() {
    const char* fromEnvironment = std::getenv("GRAVLEN_DISPLAY");
    // The file's value is replaced by GRAVLEN_DISPLAY, and both by an override; empty values
    // replace nothing.
    setString(fromEnvironment ? fromEnvironment : "", display_);
    setString(displayOverride_, display_);
}

// Sizes that decide how much memory a peer or a file can make the engine take.
void Config::limitSizes() {
    const LogManager& log = LogManager::getInstance();
    // Only values above the cap are changed, with a warning; smaller ones, negatives included,
    // pass through.
    if (networkMaxMessage_ > NETWORK_MAX_MESSAGE_CAP) {
        log.writeLog("Config::loadConfig(): Warning! network_max_message %d is above %d, using %d.",
                     networkMaxMessage_, NETWORK_MAX_MESSAGE_CAP, NETWORK_MAX_MESSAGE_CAP);
        networkMaxMessage_ = NETWORK_MAX_MESSAGE_CAP;
    }
    // Any value below 1 falls back to the default with a warning.
    if (spriteMaxFileBytes_ < 1) {
        log.writeLog("Config::loadConfig(): Warning! sprite_max_file_bytes %d is below 1, using %d.",
                     spriteMaxFileBytes_, DEFAULT_SPRITE_MAX_FILE_BYTES);
        spriteMaxFileBytes_ = DEFAULT_SPRITE_MAX_FILE_BYTES;
    }
}

// The font name is looked up in the data folder.
std::string Config::getFontFile() const { return dataPath(fontFile_); }

std::string Config::getFontFallbackFile() const {
    // An empty fallback stays empty rather than becoming a data-folder path.
    return fontFallbackFile_.empty() ? std::string() : dataPath(fontFallbackFile_);
}

std::string Config::applyColor(const std::string& value) {
    if (value.empty()) {
        return "";
    }
    Color color;
    // An unknown name returns a warning and leaves the previous colour in place.
    if (!colorFromName(value, color)) {
        return "loadConfig(): Unsupported window color '" + logExcerpt(value) + "'" + logLengthNote(value);
    }
    windowBackgroundColor_ = color;
    return "";
}

std::string Config::applyStyle(const std::string& value) {
    // Names are matched exactly; an empty value keeps the current style, and any other returns a
    // warning.
    if (value == "fullscreen") {
        windowStyle_ = STYLE_FULLSCREEN;
    } else if (value == "default") {
        windowStyle_ = STYLE_DEFAULT;
    } else if (!value.empty()) {
        return "loadConfig(): Unsupported window style '" + logExcerpt(value) + "'" + logLengthNote(value);
    }
    return "";
}

// Every line is written at level 1, framed by a rule above and below.
void Config::writeToLog() const {
    const LogManager& log = LogManager::getInstance();
    log.writeLog(1, "%s", RULE);
    log.writeLog(1, "Gravlen configuration:");
    log.writeLog(1, "  Window horizontal pixels: %d", windowHorizontalPixels_);
    log.writeLog(1, "  Window vertical pixels: %d", windowVerticalPixels_);
    log.writeLog(1, "  Window horizontal characters: %d", windowHorizontalChars_);
    log.writeLog(1, "  Window vertical characters: %d", windowVerticalChars_);
    log.writeLog(1, "  Window background color: %d", windowBackgroundColor_);
    log.writeLog(1, "  Frame time: %d", frameTime_);
    log.writeLog(1, "  Window style: %s", windowStyle_ == STYLE_DEFAULT ? "default" : "fullscreen");
    log.writeLog(1, "  Window title: %s", windowTitle_.c_str());
    log.writeLog(1, "  Show mouse: %s", toString(showMouse_).c_str());
    log.writeLog(1, "  Headless: %s", toString(headless_).c_str());
    log.writeLog(1, "  Font file: %s", fontFile_.c_str());
    log.writeLog(1, "  Log file: %s", logfile_.c_str());
    log.writeLog(1, "  Random seed: %d", randomSeed_);
    log.writeLog(1, "  Networking: %s", toString(networking_).c_str());
    log.writeLog(1, "  Grid width: %d", gridWidth_);
    log.writeLog(1, "  Grid height: %d", gridHeight_);
    log.writeLog(1, "  Quadtree threshold: %d", quadtreeThreshold_);
    log.writeLog(1, "  Quadtree depth: %d", quadtreeDepth_);
    log.writeLog(1, "%s", RULE);
}

} // namespace gv
