#include "engine/display/DisplayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/logExcerpt.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/HeadlessBackend.h"
#include "engine/display/PixelWindow.h"
#include "engine/display/Shape.h"
#include "engine/display/makeDisplayBackend.h"
#include "engine/platform/fileCheck.h"
#include "engine/text/asciiApproximation.h"
#include "engine/text/cellWidth.h"
#include "engine/text/textCells.h"
#include "engine/text/utf8.h"
#include "engine/world/WorldManager.h"

namespace gv {

namespace {

// Limits of what can be drawn: a window side no screen exceeds and every driver gives as a
// texture, characters at least a pixel wide and tall and no more than a screen can read, glyphs
// at least one point and small enough for the font's texture.
constexpr int MAX_WINDOW_PIXELS = 8192;
constexpr int MAX_WINDOW_CHARS = 1000;
constexpr float MIN_FONT_SCALE = 0.1f;
constexpr float MAX_FONT_SCALE = 10.0f;
constexpr float MAX_CHARACTER_SIZE = 2048.0f;

std::string settingError(const char* key, const std::string& value, const std::string& min,
                         const std::string& max) {
    return settingRangeFailure("DisplayManager::startUp()", key, value, min, max);
}

// The failure line for an integer setting outside [min, max], or "".
std::string intRangeError(const char* key, int value, int min, int max) {
    if (value >= min && value <= max) {
        return "";
    }
    return settingError(key, Config::getInstance().shownValue(key, value), std::to_string(min),
                        std::to_string(max));
}

// The failure line for the first window pixel size out of range, or "".
std::string pixelSizeError(const Config& config) {
    const std::string error =
        intRangeError("window_horizontal_pixels", config.getWindowHorizontalPixels(), 1, MAX_WINDOW_PIXELS);
    return error.empty() ? intRangeError("window_vertical_pixels", config.getWindowVerticalPixels(), 1,
                                         MAX_WINDOW_PIXELS)
                         : error;
}

std::string floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The font scale gives glyphs of font scale x the smaller cell side points: at least one point
// and at most MAX_CHARACTER_SIZE. The bounds are rounded inwards to two decimals for the message.
std::string fontScaleError(float scale, float smallerCellSide) {
    const float min = std::max(MIN_FONT_SCALE, std::ceil(100.0f / smallerCellSide) / 100.0f);
    const float max =
        std::min(MAX_FONT_SCALE, std::floor(100.0f * MAX_CHARACTER_SIZE / smallerCellSide) / 100.0f);
    if (std::isfinite(scale) && scale >= min && scale <= max) {
        return "";
    }
    return settingError("font_scale", floatText(scale), floatText(min), floatText(max));
}

// The failure line for the first setting the display cannot work with, or "". Checked before
// anything is sized from them. Only a back end with a window (`window`) shows the pixels; others
// use the character grid alone, and need the window's pixels only to size shapes, which they
// refuse (see drawShape) rather than start-up.
// The failure line for a character count along one side, or "". With a window (`pixels` above 0)
// every cell is at least one pixel: a count that fits its own range but not the pixels names both
// settings, since either may be the one to change.
std::string charCountError(const char* charsKey, int chars, const char* pixelsKey, int pixels) {
    if (pixels > 0 && chars > pixels && chars <= MAX_WINDOW_CHARS) {
        const Config& config = Config::getInstance();
        return windowSizeFailure("DisplayManager::startUp()", charsKey, config.shownValue(charsKey, chars),
                                 pixelsKey, config.shownValue(pixelsKey, pixels), chars, pixels, MAX_WINDOW_PIXELS);
    }
    return intRangeError(charsKey, chars, 1, pixels > 0 ? std::min(MAX_WINDOW_CHARS, pixels) : MAX_WINDOW_CHARS);
}

std::string unworkableSetting(const Config& config, bool window) {
    const int horizontalPixels = config.getWindowHorizontalPixels();
    const int verticalPixels = config.getWindowVerticalPixels();
    std::string error = window ? pixelSizeError(config) : "";
    if (error.empty()) {
        error = charCountError("window_horizontal_chars", config.getWindowHorizontalChars(),
                               "window_horizontal_pixels", window ? horizontalPixels : 0);
    }
    if (error.empty()) {
        error = charCountError("window_vertical_chars", config.getWindowVerticalChars(),
                               "window_vertical_pixels", window ? verticalPixels : 0);
    }
    if (error.empty() && window) {
        const float smallerCellSide = std::min(
            static_cast<float>(horizontalPixels) / static_cast<float>(config.getWindowHorizontalChars()),
            static_cast<float>(verticalPixels) / static_cast<float>(config.getWindowVerticalChars()));
        error = fontScaleError(config.getFontScale(), smallerCellSide);
    }
    return error;
}

// When a window's font cannot be read and no configuration file was found either, the missing
// configuration is the cause (the game was started outside its data folder): the line says so
// rather than blame the default font name. "" otherwise.
std::string missingDataFailure(const Config& config) {
    if (config.getHeadless() || config.getDisplay() != DISPLAY_WINDOW ||
        unreadableFileReason(Config::fileName()) != "does not exist" ||
        unreadableFileReason(config.getFontFile()).empty()) {
        return "";
    }
    return "DisplayManager::startUp(): Error! the configuration file '" + Config::fileName() +
           "' does not exist, and the font file '" + config.getFontFile() +
           "' cannot be read either; start the game from its data folder, set GRAVLEN_CONFIG, or "
           "call gv::setDataSearch before startUp.";
}

} // namespace

DisplayManager::DisplayManager() : backend_(std::make_unique<HeadlessBackend>()) {
    setType("DisplayManager");
    // Sized from the settings at hand already, so cell sizes are defined before start-up.
    copyWindowSize();
}

void DisplayManager::copyWindowSize() {
    const Config& config = Config::getInstance();
    horizontalPixels_ = config.getWindowHorizontalPixels();
    verticalPixels_ = config.getWindowVerticalPixels();
    horizontalChars_ = config.getWindowHorizontalChars();
    verticalChars_ = config.getWindowVerticalChars();
}

DisplayManager::~DisplayManager() = default;

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

float cellWidth() {
    const DisplayManager& display = DisplayManager::getInstance();
    return static_cast<float>(display.getWindowHorizontalPixels()) /
           static_cast<float>(display.getWindowHorizontalChars());
}

float cellHeight() {
    const DisplayManager& display = DisplayManager::getInstance();
    return static_cast<float>(display.getWindowVerticalPixels()) /
           static_cast<float>(display.getWindowVerticalChars());
}

int DisplayManager::startUp() { return startUp(nullptr); }

int DisplayManager::startUp(std::unique_ptr<DisplayBackend> backend) {
    LogManager& log = LogManager::getInstance();
    if (alreadyStarted("DisplayManager::startUp(): Already started.")) {
        return 0;
    }
    const Config& config = Config::getInstance();
    if (!backend) {
        backend = makeDisplayBackend(config);
    }
    if (!backend) {
        reportStartUpFailure(unknownDisplayFailure(config.getDisplay()));
        return -1;
    }
    std::string unworkable = unworkableSetting(config, dynamic_cast<PixelWindow*>(backend.get()));
    if (unworkable.empty()) {
        unworkable = missingDataFailure(config);
    }
    if (!unworkable.empty()) {
        reportStartUpFailure(unworkable);
        return -1;
    }
    copyWindowSize();
    const std::string pixelError = pixelSizeError(config);
    shapesUnsized_ = !pixelError.empty();
    if (shapesUnsized_ && !config.getHeadless()) {
        log.writeLog("%s Shapes are sized in these pixels and are not drawn.", pixelError.c_str());
    }
    backgroundColor_ = colorToSFML(static_cast<Color>(config.getWindowBackgroundColor()));
    cells_.reset(horizontalChars_, verticalChars_, backgroundColor_);
    loggedCharacters_.clear();
    loggedTexts_.clear();
    if (config.getHeadless() && !backend->isVisible()) {
        log.writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    }
    if (openBackend(std::move(backend), config) != 0) {
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

int DisplayManager::openBackend(std::unique_ptr<DisplayBackend> backend, const Config& config) {
    GridSettings settings;
    settings.columns = horizontalChars_;
    settings.rows = verticalChars_;
    settings.cellPixels = sf::Vector2f(cellWidth(), cellHeight());
    settings.fontScale = config.getFontScale();
    settings.background = backgroundColor_;
    if (backend->open(settings) != 0) {
        return -1;
    }
    useBackend(std::move(backend));
    return 0;
}

void DisplayManager::useBackend(std::unique_ptr<DisplayBackend> backend) {
    backend_ = std::move(backend);
    window_ = dynamic_cast<PixelWindow*>(backend_.get());
}

void DisplayManager::shutDown() {
    backend_->close();
    useBackend(std::make_unique<HeadlessBackend>());
    Manager::shutDown();
    LogManager::getInstance().writeLog(1, "DisplayManager::shutDown(): successfully stopped.");
}

int DisplayManager::logNotStarted() const {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
}

sf::RenderWindow* DisplayManager::getRenderWindow() const {
    return window_ ? window_->getRenderWindow() : nullptr;
}

const sf::Font& DisplayManager::getFont() const {
    static const sf::Font none;
    const sf::Font* font = window_ ? window_->getFont() : nullptr;
    return font ? *font : none;
}

Vector DisplayManager::spacesToPixels(Vector spaces) const {
    const Vector pixels(spaces.getX() * cellWidth(), spaces.getY() * cellHeight());
    LogManager::getInstance().writeLog(30, "spacesToPixels(int): spaces (%.2f,%.2f) = pixels (%.2f,%.2f)",
                                       spaces.getX(), spaces.getY(), pixels.getX(), pixels.getY());
    return pixels;
}

Vector DisplayManager::pixelsToSpaces(Vector pixels) const {
    const Vector spaces(pixels.getX() / cellWidth(), pixels.getY() / cellHeight());
    LogManager::getInstance().writeLog(30, "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)",
                                       pixels.getX(), pixels.getY(), spaces.getX(), spaces.getY());
    return spaces;
}

namespace {

// The code point of a char's byte.
char32_t codePointOf(char character) { return static_cast<unsigned char>(character); }

// The ink of `color`; CUSTOM and unknown colours give white.
sf::Color inkOf(Color color) {
    unsigned char r = 255, g = 255, b = 255;
    colorToRGB(color, r, g, b);
    return sf::Color(r, g, b);
}

// Past this many, undrawable characters and texts are no longer remembered nor logged: a bound
// for games that generate them.
constexpr std::size_t MAX_LOGGED = 256;

} // namespace

char DisplayManager::getCellCharacter(int x, int y) const {
    return asciiApproximation(cells_.shown(x, y).character);
}

int DisplayManager::drawCharacter(Vector position, char character, Color color) {
    return drawCharacter(position, codePointOf(character), color);
}

int DisplayManager::drawCharacter(Vector position, char character, unsigned char r, unsigned char g,
                                  unsigned char b) {
    return drawCharacter(position, codePointOf(character), r, g, b);
}

int DisplayManager::drawCharacter(Vector position, char32_t character, Color color) {
    return drawCharacter(position, character, inkOf(color));
}

int DisplayManager::drawCharacter(Vector position, char32_t character, unsigned char r, unsigned char g,
                                  unsigned char b) {
    return drawCharacter(position, character, sf::Color(r, g, b));
}

int DisplayManager::drawCharacter(Vector position, char32_t character, sf::Color foreground) {
    return drawCharacter(position, character, foreground, NO_BACKGROUND);
}

int DisplayManager::drawCharacter(Vector position, char32_t character, sf::Color foreground,
                                  sf::Color background) {
    if (!isStarted()) {
        return logNotStarted();
    }
    return drawCell(position, drawableCharacter(character), foreground, background);
}

int DisplayManager::drawCell(Vector position, char32_t shown, sf::Color foreground, sf::Color background) {
    const Vector view = worldToView(position);
    // Every back end is given the background to paint, so the window, the terminal and the text
    // copy agree on it.
    if (background.a == 0) {
        background = cells_.drawnAt(view).background;
    }
    cells_.draw(view, GridCell{shown, foreground, background});
    return backend_->drawCell(view, shown, foreground, background);
}

char32_t DisplayManager::drawableCharacter(char32_t character) {
    const char32_t shown = cellCharacter(character);
    if (shown != character) {
        logRefusedCharacter("drawCharacter", character);
    }
    return shown;
}

void DisplayManager::logRefusedCharacter(const char* method, char32_t character) {
    if (loggedCharacters_.size() < MAX_LOGGED && loggedCharacters_.insert(character).second) {
        const char* why = cellRefusal(character);
        LogManager::getInstance().writeLog("DisplayManager::%s(): %s %s; drawn as %s.", method,
                                           codePointName(character).c_str(), why ? why : "is not a character",
                                           codePointName(REPLACEMENT_CHARACTER).c_str());
    }
}

void DisplayManager::logReplacements(const std::string& text, const TextCells& cells) {
    for (const char32_t character : cells.refused) {
        logRefusedCharacter("drawText", character);
    }
    if (cells.valid || loggedTexts_.size() >= MAX_LOGGED) {
        return;
    }
    const std::string excerpt = logExcerpt(text);
    if (loggedTexts_.insert(excerpt).second) {
        LogManager::getInstance().writeLog(
            "DisplayManager::drawText(): '%s'%s is not valid UTF-8 (%s at byte %zu); drawn with %s.",
            excerpt.c_str(), logLengthNote(text).c_str(), cells.firstError.reason, cells.firstError.offset,
            codePointName(REPLACEMENT_CHARACTER).c_str());
    }
}

int DisplayManager::drawText(Vector position, std::string text, TextAlign align, Color color) {
    return drawText(position, std::move(text), align, inkOf(color));
}

int DisplayManager::drawText(Vector position, std::string text, TextAlign align, sf::Color foreground,
                             sf::Color background) {
    if (!isStarted()) {
        return logNotStarted();
    }
    const TextCells shown = textCells(text);
    logReplacements(text, shown);
    const std::u32string& cells = shown.cells;
    float startX = position.getX();
    if (align == ALIGN_CENTER) {
        startX -= static_cast<float>(cells.size() / 2);
    } else if (align == ALIGN_RIGHT) {
        startX -= static_cast<float>(cells.size());
    }
    for (std::size_t i = 0; i < cells.size(); i++) {
        drawCell(Vector(startX + static_cast<float>(i), position.getY()), cells[i], foreground, background);
    }
    return backend_->isVisible() ? 0 : -1;
}

int DisplayManager::drawShape(Shape& shape, Vector position) {
    if (!isStarted()) {
        return logNotStarted();
    }
    // Only a terminal gets here with unworkable pixel sizes: a window refuses them at start-up.
    if (shapesUnsized_) {
        return -1;
    }
    return backend_->drawShape(shape, position);
}

int DisplayManager::drawShape(const sf::Shape& shape) {
    if (!isStarted()) {
        return logNotStarted();
    }
    return window_ ? window_->drawPixelShape(shape) : -1;
}

sf::Image DisplayManager::capturePicture() { return window_ ? window_->capturePicture() : sf::Image(); }

void DisplayManager::flushCharacters() {
    if (window_) {
        window_->flushCharacters();
    }
}

int DisplayManager::presentFrame() {
    if (!isStarted()) {
        return logNotStarted();
    }
    cells_.present();
    return backend_->present();
}

} // namespace gv
