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

} // namespace

Config& Config::getInstance() {
    static Config instance;
    return instance;
}

void Config::resetToDefaults() { *this = Config(); }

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
    auto value = [&settings](const char* key) { return match(settings, key); };
    setInt(value("frame_time"), frameTime_);
    const std::string scale = value("font_scale");
    if (!scale.empty()) {
        fontScale_ = static_cast<float>(std::atof(scale.c_str()));
    }
    setInt(value("window_horizontal_pixels"), windowHorizontalPixels_);
    setInt(value("window_vertical_pixels"), windowVerticalPixels_);
    setInt(value("window_horizontal_chars"), windowHorizontalChars_);
    setInt(value("window_vertical_chars"), windowVerticalChars_);
    applyColor(value("window_background_color"));
    applyStyle(value("window_style"));
    setString(value("window_title"), windowTitle_);
    setBool(value("show_mouse"), showMouse_);
    setBool(value("headless"), headless_);
    setString(value("display"), display_);
    setString(value("font_file"), fontFile_);
    setString(value("logfile"), logfile_);
    setInt(value("logfile_max_kb"), logfileMaxKb_);
    setInt(value("random_seed"), randomSeed_);
    setBool(value("networking"), networking_);
    setInt(value("grid_width"), gridWidth_);
    setInt(value("grid_height"), gridHeight_);
    setInt(value("quadtree_depth"), quadtreeDepth_);
    setInt(value("quadtree_threshold"), quadtreeThreshold_);
    setString(value("network_host"), networkHost_);
    setString(value("network_port"), networkPort_);
    setInt(value("network_max_message"), networkMaxMessage_);
    setInt(value("collision_bucket_size"), collisionBucketSize_);
    setInt(value("network_idle_timeout"), networkIdleTimeout_);
    setInt(value("network_message_timeout"), networkMessageTimeout_);
    setInt(value("sprite_max_file_bytes"), spriteMaxFileBytes_);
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
