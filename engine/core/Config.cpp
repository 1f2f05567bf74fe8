#include "engine/core/Config.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/logExcerpt.h"
#include "engine/core/utility.h"
#include "engine/display/Color.h"
#include "engine/platform/fileCheck.h"

namespace gv {

namespace {

constexpr int STYLE_DEFAULT = 5;
constexpr int STYLE_FULLSCREEN = 8;
const char* const RULE = "-----------------------------------";

// The reason unreadableFileReason gives for a missing file, which only means: use the defaults.
const char* const MISSING = "does not exist";

const char* chosenConfigFile() { return std::getenv("GRAVLEN_CONFIG"); }

std::string configFileName() {
    const char* chosen = chosenConfigFile();
    return chosen ? chosen : dataPath("gv-config.txt");
}

void setInt(const std::string& value, int& field) {
    if (!value.empty()) {
        field = std::atoi(value.c_str());
    }
}

void setBool(const std::string& value, bool& field) {
    if (!value.empty()) {
        field = value == "true";
    }
}

void setString(const std::string& value, std::string& field) {
    if (!value.empty()) {
        field = value;
    }
}

// Appliers of one setting's value to the field it is kept in.
template <int Config::*field> void applyInt(Config& config, const std::string& value) {
    setInt(value, config.*field);
}

template <bool Config::*field> void applyBool(Config& config, const std::string& value) {
    setBool(value, config.*field);
}

template <std::string Config::*field> void applyString(Config& config, const std::string& value) {
    setString(value, config.*field);
}

} // namespace

Config& Config::getInstance() {
    static Config instance;
    return instance;
}

void Config::resetToDefaults() { *this = Config(); }

const std::vector<Config::Setting>& Config::settingsTable() {
    static const std::vector<Setting> table = {
        {"frame_time", applyInt<&Config::frameTime_>},
        {"font_scale",
         [](Config& config, const std::string& value) {
             if (!value.empty()) {
                 config.fontScale_ = static_cast<float>(std::atof(value.c_str()));
             }
         }},
        {"window_horizontal_pixels", applyInt<&Config::windowHorizontalPixels_>},
        {"window_vertical_pixels", applyInt<&Config::windowVerticalPixels_>},
        {"window_horizontal_chars", applyInt<&Config::windowHorizontalChars_>},
        {"window_vertical_chars", applyInt<&Config::windowVerticalChars_>},
        {"window_background_color",
         [](Config& config, const std::string& value) { config.applyColor(value); }},
        {"window_style", [](Config& config, const std::string& value) { config.applyStyle(value); }},
        {"window_title", applyString<&Config::windowTitle_>},
        {"show_mouse", applyBool<&Config::showMouse_>},
        {"headless", applyBool<&Config::headless_>},
        {"display", applyString<&Config::display_>},
        {"font_file", applyString<&Config::fontFile_>},
        {"font_fallback_file", applyString<&Config::fontFallbackFile_>},
        {"logfile", applyString<&Config::logfile_>},
        {"logfile_max_kb", applyInt<&Config::logfileMaxKb_>},
        {"random_seed", applyInt<&Config::randomSeed_>},
        {"networking", applyBool<&Config::networking_>},
        {"grid_width", applyInt<&Config::gridWidth_>},
        {"grid_height", applyInt<&Config::gridHeight_>},
        {"quadtree_depth", applyInt<&Config::quadtreeDepth_>},
        {"quadtree_threshold", applyInt<&Config::quadtreeThreshold_>},
        {"network_host", applyString<&Config::networkHost_>},
        {"network_port", applyString<&Config::networkPort_>},
        {"network_max_message", applyInt<&Config::networkMaxMessage_>},
        {"collision_bucket_size", applyInt<&Config::collisionBucketSize_>},
        {"network_idle_timeout", applyInt<&Config::networkIdleTimeout_>},
        {"network_message_timeout", applyInt<&Config::networkMessageTimeout_>},
        {"network_keep_half_closed", applyBool<&Config::networkKeepHalfClosed_>},
        {"sprite_max_file_bytes", applyInt<&Config::spriteMaxFileBytes_>},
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

std::string Config::refusal() const {
    const std::string name = configFileName();
    const std::string reason = unreadableFileReason(name);
    if (reason.empty() || reason == MISSING) {
        return "";
    }
    const char* fix = chosenConfigFile() ? "set GRAVLEN_CONFIG to a readable configuration file, or unset it"
                                         : "replace it with a readable file, or set GRAVLEN_CONFIG to one";
    return "Config::readConfig(): Error! Configuration file '" + name + "' " + reason + "; " + fix + ".";
}

std::string Config::readConfig() const {
    const std::string name = configFileName();
    // Opening a FIFO would wait for a writer; a refused file reads as no file at all.
    if (!refusal().empty()) {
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
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            joined += line;
        }
    }
    return joined;
}

void Config::loadConfig(std::string settings) {
    if (settings.empty()) {
        settings = readConfig();
    }
    configString_ = settings;
    // An empty string would make every lookup read the previous parse instead of nothing.
    if (settings.empty()) {
        applyDisplayChoice();
        return;
    }
    for (const Setting& setting : settingsTable()) {
        setting.apply(*this, match(settings, setting.key));
    }
    limitSizes();
    applyDisplayChoice();
}

std::string Config::getSettingText(const std::string& key) const {
    return configString_.empty() ? "" : match(configString_, key);
}

void Config::overrideDisplay(const std::string& display) {
    displayOverride_ = display;
    display_ = display;
}

void Config::applyDisplayChoice() {
    const char* fromEnvironment = std::getenv("GRAVLEN_DISPLAY");
    setString(fromEnvironment ? fromEnvironment : "", display_);
    setString(displayOverride_, display_);
}

// Sizes that decide how much memory a peer or a file can make the engine take.
void Config::limitSizes() {
    const LogManager& log = LogManager::getInstance();
    if (networkMaxMessage_ > NETWORK_MAX_MESSAGE_CAP) {
        log.writeLog("Config::loadConfig(): Warning! network_max_message %d is above %d, using %d.",
                     networkMaxMessage_, NETWORK_MAX_MESSAGE_CAP, NETWORK_MAX_MESSAGE_CAP);
        networkMaxMessage_ = NETWORK_MAX_MESSAGE_CAP;
    }
    if (spriteMaxFileBytes_ < 1) {
        log.writeLog("Config::loadConfig(): Warning! sprite_max_file_bytes %d is below 1, using %d.",
                     spriteMaxFileBytes_, DEFAULT_SPRITE_MAX_FILE_BYTES);
        spriteMaxFileBytes_ = DEFAULT_SPRITE_MAX_FILE_BYTES;
    }
}

std::string Config::getFontFile() const { return dataPath(fontFile_); }

std::string Config::getFontFallbackFile() const {
    return fontFallbackFile_.empty() ? std::string() : dataPath(fontFallbackFile_);
}

void Config::applyColor(const std::string& value) {
    if (value.empty()) {
        return;
    }
    Color color;
    if (colorFromName(value, color)) {
        windowBackgroundColor_ = color;
        return;
    }
    LogManager::getInstance().writeLog("loadConfig(): Unsupported window color '%s'%s",
                                       logExcerpt(value).c_str(), logLengthNote(value).c_str());
}

void Config::applyStyle(const std::string& value) {
    if (value == "fullscreen") {
        windowStyle_ = STYLE_FULLSCREEN;
    } else if (value == "default") {
        windowStyle_ = STYLE_DEFAULT;
    } else if (!value.empty()) {
        LogManager::getInstance().writeLog("loadConfig(): Unsupported window style '%s'%s",
                                           logExcerpt(value).c_str(), logLengthNote(value).c_str());
    }
}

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
