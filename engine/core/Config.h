#pragma once

#include <string>

namespace gv {

// A server listens only on this machine unless the configuration names another address.
const std::string DEFAULT_NETWORK_HOST = "127.0.0.1";
const std::string DEFAULT_NETWORK_PORT = "9876";
// Longest network message accepted, length prefix included.
constexpr int DEFAULT_NETWORK_MAX_MESSAGE = 1024 * 1024;
// Edge of the world's collision buckets, in cells: a few objects of a character's size each.
constexpr int DEFAULT_COLLISION_BUCKET_SIZE = 4;
// The values of the `display` setting: where the game is shown and played.
const std::string DISPLAY_WINDOW = "window";
const std::string DISPLAY_TERMINAL = "terminal";

// Every engine setting, filled once at start-up from the configuration file
// ("gv-config.txt", or the file named by GRAVLEN_CONFIG) and read-only afterwards. The player may
// choose the display for one run: GRAVLEN_DISPLAY in the environment, or the program's own
// choice (overrideDisplay) before start-up, win over the file.
class Config {
public:
    static Config& getInstance();

    // The file's settings lines joined into one attribute string; empty if it cannot be opened.
    std::string readConfig() const;
    // Applies `settings` (the file's, when empty). Absent or empty keys keep their value.
    void loadConfig(std::string settings);
    // Writes every setting to the log.
    void writeToLog() const;
    // Back to the built-in defaults (tests load several configurations in one process).
    void resetToDefaults();
    // Makes `display` the display of this run whatever the file and the environment say; kept
    // through later loads until resetToDefaults.
    void overrideDisplay(const std::string& display);

    std::string getConfigString() const { return configString_; }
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
    // DISPLAY_WINDOW or DISPLAY_TERMINAL; anything else is refused by the display manager.
    std::string getDisplay() const { return display_; }
    std::string getFontFile() const { return fontFile_; }
    std::string getLogfile() const { return logfile_; }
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

private:
    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = default;

    void applyColor(const std::string& value);
    void applyStyle(const std::string& value);
    void applyDisplayChoice();

    std::string configString_;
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
    std::string logfile_ = "gravlen.log";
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
};

} // namespace gv
