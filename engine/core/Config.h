#pragma once

#include <string>
#include <vector>

#include "engine/core/AttributeText.h"

namespace gv {

// A server listens only on this machine unless the configuration names another address.
const std::string DEFAULT_NETWORK_HOST = "127.0.0.1";
const std::string DEFAULT_NETWORK_PORT = "9876";
// Longest network message accepted, length prefix included; a setting above the cap is held to it.
constexpr int DEFAULT_NETWORK_MAX_MESSAGE = 1024 * 1024;
// Edge of the world's collision buckets, in cells: a few objects of a character's size each.
constexpr int DEFAULT_COLLISION_BUCKET_SIZE = 4;
// The log rotates once it reaches this size, so that a long run cannot fill a disk.
constexpr int DEFAULT_LOGFILE_MAX_KB = 4096;
constexpr int NETWORK_MAX_MESSAGE_CAP = 16 * 1024 * 1024;
// Milliseconds a connection may stay silent (0: for ever), and may take to finish a message it began.
constexpr int DEFAULT_NETWORK_IDLE_TIMEOUT = 0;
constexpr int DEFAULT_NETWORK_MESSAGE_TIMEOUT = 30000;
// Sprite files longer than this are refused without being read.
constexpr int DEFAULT_SPRITE_MAX_FILE_BYTES = 64 * 1024 * 1024;

// The values of the `display` setting: where the game is shown and played.
const std::string DISPLAY_WINDOW = "window";
const std::string DISPLAY_TERMINAL = "terminal";

// Every engine setting, filled once at start-up from the configuration file
// ("gv-config.txt" in the data folder, or the file named by GRAVLEN_CONFIG) and read-only afterwards.
// The player may choose the display for one run: GRAVLEN_DISPLAY in the environment, or the
// program's own choice (overrideDisplay) before start-up, win over the file.
class Config {
public:
    static Config& getInstance();

    // The file's settings lines joined into one attribute string, without the byte-order mark some
    // editors begin a file with; empty if it cannot be opened.
    std::string readConfig() const;
    // The configuration file start-up reads: GRAVLEN_CONFIG, else the player's own (see
    // userConfigPath) for a game started outside its data folder, else gv-config.txt in the data
    // folder (see setDataSearch), else in the working directory.
    static std::string fileName();
    // The line that refuses the configuration file when it is a directory, a FIFO or unreadable,
    // or when a number in it lies outside its setting's range (naming the key, its value and the
    // range); "" when it can be read and used or does not exist (the defaults then apply).
    // Start-up asks before it loads the file.
    std::string refusal() const;
    // Applies `settings` (the file's, when empty), read once. Absent or empty keys keep their value.
    // A file that holds no setting the engine reads is named in the log.
    void loadConfig(std::string settings);
    // Writes every setting to the log.
    void writeToLog() const;
    // Back to the built-in defaults (tests load several configurations in one process).
    void resetToDefaults();
    // Every key loadConfig reads, in the order it reads them.
    static std::vector<std::string> keys();
    // Makes `display` the display of this run whatever the file and the environment say; kept
    // through later loads until resetToDefaults.
    void overrideDisplay(const std::string& display);

    std::string getConfigString() const { return configString_; }
    // The text `key` was given in the settings loaded last, as written there; "" when absent.
    std::string getSettingText(const std::string& key) const;
    // `value` of the number setting `key` as a refusal line shows it: with what it was read from
    // when the text was not that number, since the reading rule makes "abc" a 0.
    std::string shownValue(const std::string& key, int value) const;
    int getWindowHorizontalPixels() const { return windowHorizontalPixels_; }
    int getWindowVerticalPixels() const { return windowVerticalPixels_; }
    int getWindowHorizontalChars() const { return windowHorizontalChars_; }
    int getWindowVerticalChars() const { return windowVerticalChars_; }
    int getWindowStyle() const { return windowStyle_; }
    int getWindowBackgroundColor() const { return windowBackgroundColor_; }
    int getFrameTime() const { return frameTime_; }
    float getFontScale() const { return fontScale_; }
    std::string getWindowTitle() const { return windowTitle_; }
    bool getShowMouse() const { return showMouse_; }
    bool getHeadless() const { return headless_; }
    // The font file, in the data folder unless the setting is an absolute name.
    std::string getFontFile() const;
    // The font of the characters the font lacks, found as the font file is; empty for none.
    std::string getFontFallbackFile() const;
    // DISPLAY_WINDOW or DISPLAY_TERMINAL; anything else is refused by the display manager.
    std::string getDisplay() const { return display_; }
    std::string getLogfile() const { return logfile_; }
    // Size in KB at which the log starts afresh, keeping the old one as "<logfile>.1"; 0 or less: no cap.
    int getLogfileMaxKb() const { return logfileMaxKb_; }
    int getRandomSeed() const { return randomSeed_; }
    bool getNetworking() const { return networking_; }
    int getQuadtreeThreshold() const { return quadtreeThreshold_; }
    int getQuadtreeDepth() const { return quadtreeDepth_; }
    int getGridWidth() const { return gridWidth_; }
    int getGridHeight() const { return gridHeight_; }
    // Where a server listens and a client connects.
    std::string getNetworkHost() const { return networkHost_; }
    std::string getNetworkPort() const { return networkPort_; }
    int getNetworkMaxMessage() const { return networkMaxMessage_; }
    // Edge of the squares in which the world files solid objects for collision queries.
    int getCollisionBucketSize() const { return collisionBucketSize_; }
    int getNetworkIdleTimeout() const { return networkIdleTimeout_; }
    int getNetworkMessageTimeout() const { return networkMessageTimeout_; }
    int getSpriteMaxFileBytes() const { return spriteMaxFileBytes_; }
    // Whether a peer that has finished sending is kept (it may still read) instead of closed.
    bool getNetworkKeepHalfClosed() const { return networkKeepHalfClosed_; }

private:
    // Applies a value that is not a whole number; gives the warning the value deserves, or "".
    using Apply = std::string (*)(Config& config, const std::string& value);
    // A key and how its value is applied; an empty value keeps the setting. A whole number is
    // kept in `number` and must lie from `min` to `max`: outside them the configuration is refused,
    // here or, for the window's sizes, whose bounds depend on the display, by the display manager.
    struct Setting {
        const char* key;
        Apply apply;
        int Config::*number;
        int min;
        int max;
        bool displayChecks;
    };
    static Setting number(const char* key, int Config::*field, int min, int max);
    static Setting windowNumber(const char* key, int Config::*field, int max);
    static Setting other(const char* key, Apply apply);
    static const std::vector<Setting>& settingsTable();

    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = default;

    // Applies the settings read last; gives the warning lines of values that were not taken.
    std::vector<std::string> applySettings();
    std::string applyColor(const std::string& value);
    std::string applyStyle(const std::string& value);
    void limitSizes();
    void applyDisplayChoice();
    bool holdsASetting() const;
    // The line refusing the file itself, or "" (see refusal).
    std::string fileRefusal() const;
    // The line refusing the first number outside its range, or a window too small for its
    // characters; "" when every number can work.
    std::string rangeRefusal() const;
    std::string outOfRange(const Setting& setting) const;
    std::string windowTooSmall(const char* charsKey, int chars, const char* pixelsKey, int pixels) const;

    std::string configString_;
    AttributeText settings_;
    int windowHorizontalPixels_ = 1024;
    int windowVerticalPixels_ = 768;
    int windowHorizontalChars_ = 80;
    int windowVerticalChars_ = 24;
    int windowStyle_ = 5;
    int windowBackgroundColor_ = 0;
    int frameTime_ = 33;
    float fontScale_ = 2.0f;
    std::string windowTitle_ = "Gravlen";
    bool showMouse_ = false;
    bool headless_ = false;
    std::string display_ = DISPLAY_WINDOW;
    std::string displayOverride_;
    std::string fontFile_ = "gv-font.ttf";
    std::string fontFallbackFile_;
    std::string logfile_ = "gravlen.log";
    int logfileMaxKb_ = DEFAULT_LOGFILE_MAX_KB;
    int randomSeed_ = 0;
    bool networking_ = false;
    int quadtreeThreshold_ = 1;
    int quadtreeDepth_ = 10;
    int gridWidth_ = 20;
    int gridHeight_ = 8;
    std::string networkHost_ = DEFAULT_NETWORK_HOST;
    std::string networkPort_ = DEFAULT_NETWORK_PORT;
    int networkMaxMessage_ = DEFAULT_NETWORK_MAX_MESSAGE;
    int collisionBucketSize_ = DEFAULT_COLLISION_BUCKET_SIZE;
    int networkIdleTimeout_ = DEFAULT_NETWORK_IDLE_TIMEOUT;
    int networkMessageTimeout_ = DEFAULT_NETWORK_MESSAGE_TIMEOUT;
    int spriteMaxFileBytes_ = DEFAULT_SPRITE_MAX_FILE_BYTES;
    bool networkKeepHalfClosed_ = false;
};

} // namespace gv
