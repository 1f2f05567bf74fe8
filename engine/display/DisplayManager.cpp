#include "engine/display/DisplayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SFML/Window/VideoMode.hpp>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "engine/platform/displayConnection.h"
#include "engine/platform/fileCheck.h"
#include "engine/world/WorldManager.h"

namespace gv {

namespace {

constexpr unsigned int BITS_PER_PIXEL = 32;

// Limits of what can be drawn: a window side no screen exceeds and every driver gives as a
// texture, characters at least a pixel wide and tall and no more than a screen can read, glyphs
// at least one point and small enough for the font's texture.
constexpr int MAX_WINDOW_PIXELS = 8192;
constexpr int MAX_WINDOW_CHARS = 1000;
constexpr float MIN_FONT_SCALE = 0.1f;
constexpr float MAX_FONT_SCALE = 10.0f;
constexpr float MAX_CHARACTER_SIZE = 2048.0f;

// The character size: the font scale times the smaller cell side, truncated.
unsigned int characterSizeFor(float fontScale) {
    return static_cast<unsigned int>(fontScale * std::min(cellWidth(), cellHeight()));
}

std::string settingError(const char* key, const std::string& value, const std::string& min,
                         const std::string& max) {
    return std::string("DisplayManager::startUp(): Error! ") + key + " is " + value + "; it must be from " +
           min + " to " + max + ".";
}

// The failure line for an integer setting outside [min, max], or "".
std::string intRangeError(const char* key, int value, int min, int max) {
    if (value >= min && value <= max) {
        return "";
    }
    return settingError(key, std::to_string(value), std::to_string(min), std::to_string(max));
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
// anything is sized from them. Without a window only the character grid is used.
std::string unworkableSetting(const Config& config) {
    const int horizontalPixels = config.getWindowHorizontalPixels();
    const int verticalPixels = config.getWindowVerticalPixels();
    const bool window = !config.getHeadless();
    std::string error;
    if (window) {
        error = intRangeError("window_horizontal_pixels", horizontalPixels, 1, MAX_WINDOW_PIXELS);
        if (error.empty()) {
            error = intRangeError("window_vertical_pixels", verticalPixels, 1, MAX_WINDOW_PIXELS);
        }
    }
    // With a window, every cell is at least one pixel.
    const int maxHorizontalChars = window ? std::min(MAX_WINDOW_CHARS, horizontalPixels) : MAX_WINDOW_CHARS;
    const int maxVerticalChars = window ? std::min(MAX_WINDOW_CHARS, verticalPixels) : MAX_WINDOW_CHARS;
    if (error.empty()) {
        error = intRangeError("window_horizontal_chars", config.getWindowHorizontalChars(), 1,
                              maxHorizontalChars);
    }
    if (error.empty()) {
        error = intRangeError("window_vertical_chars", config.getWindowVerticalChars(), 1, maxVerticalChars);
    }
    if (error.empty() && window) {
        const float smallerCellSide = std::min(
            static_cast<float>(horizontalPixels) / static_cast<float>(config.getWindowHorizontalChars()),
            static_cast<float>(verticalPixels) / static_cast<float>(config.getWindowVerticalChars()));
        error = fontScaleError(config.getFontScale(), smallerCellSide);
    }
    return error;
}

} // namespace

DisplayManager::DisplayManager() {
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

int DisplayManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (isStarted()) {
        log.writeLog("DisplayManager::startUp(): Already started.");
        return 0;
    }
    const Config& config = Config::getInstance();
    const std::string unworkable = unworkableSetting(config);
    if (!unworkable.empty()) {
        reportStartUpFailure(unworkable);
        return -1;
    }
    copyWindowSize();
    backgroundColor_ = colorToSFML(static_cast<Color>(config.getWindowBackgroundColor()));
    cells_.reset(horizontalChars_, verticalChars_, backgroundColor_);
    if (config.getHeadless()) {
        log.writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    } else if (openWindow() != 0) {
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

int DisplayManager::openWindow() {
    LogManager& log = LogManager::getInstance();
    const Config& config = Config::getInstance();
    const std::string noDisplay = unreachableDisplayReason();
    if (!noDisplay.empty()) {
        reportStartUpFailure("DisplayManager::startUp(): Error! no window can be opened: " + noDisplay +
                             "; run it where a display is available, or add the setting headless:true, to "
                             "the configuration file to run without a window.");
        return -1;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    // Full screen takes the desktop's mode; a window can be resized and maximised. Either way the
    // grid is scaled to fit.
    sf::Uint32 style = static_cast<sf::Uint32>(config.getWindowStyle());
    const bool fullscreen = (style & sf::Style::Fullscreen) != 0;
    const sf::VideoMode mode =
        fullscreen ? desktop
                   : sf::VideoMode(static_cast<unsigned int>(horizontalPixels_),
                                   static_cast<unsigned int>(verticalPixels_), BITS_PER_PIXEL);
    if (!fullscreen) {
        style |= sf::Style::Resize;
    }
    window_ = std::make_unique<sf::RenderWindow>(mode, sf::String(config.getWindowTitle()), style);
    if (!window_->isOpen()) {
        log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
        window_.reset();
        return -1;
    }
    window_->setMouseCursorVisible(config.getShowMouse());
    window_->setVerticalSyncEnabled(true);
    window_->setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(horizontalPixels_),
                                            static_cast<float>(verticalPixels_))));
    const std::string fontFile = config.getFontFile();
    if (!font_.loadFromFile(fontFile)) {
        log.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.", fontFile.c_str());
        const std::string reason = unreadableFileReason(fontFile);
        reportStartUpFailure("DisplayManager::startUp(): Error! font file '" + fontFile + "' " +
                             (reason.empty() ? "is not a font SFML can read" : reason) +
                             "; set font_file in the configuration file to a TrueType font.");
        return -1;
    }
    return createDrawing();
}

int DisplayManager::createDrawing() {
    const sf::Vector2f cellSize(cellWidth(), cellHeight());
    const unsigned int characterSize = characterSizeFor(Config::getInstance().getFontScale());
    // Bold glyphs a monospaced font sets wider than the cell are narrowed to fit it, so that none
    // covers part of its neighbour.
    const float advance = font_.getGlyph(U'M', characterSize, true).advance;
    const float widthScale = advance > cellSize.x ? cellSize.x / advance : 1.0f;
    characters_ = std::make_unique<CharacterBatch>(font_, characterSize, widthScale, cellSize,
                                                   backgroundColor_, window_->getView());
    // Far enough past the window that no glyph of a cell beyond reaches into it.
    const float smallerCellSide = std::min(cellSize.x, cellSize.y);
    const int margin = static_cast<int>(std::ceil(characters_->getGlyphReach() / smallerCellSide + 0.5f));
    layerCharacters_.reset(horizontalChars_, verticalChars_, margin);
    laterCharacters_.reset(horizontalChars_, verticalChars_, margin);
    layer_ = std::make_unique<CharacterLayer>(*characters_, backgroundColor_, cellSize);
    const sf::Vector2u size(static_cast<unsigned int>(horizontalPixels_),
                            static_cast<unsigned int>(verticalPixels_));
    if (!layer_->create(size, layerCharacters_)) {
        LogManager::getInstance().writeLog("DisplayManager::startUp(): Unable to allocate a %dx%d texture.",
                                           horizontalPixels_, verticalPixels_);
        return -1;
    }
    layer_->setDamageTracking(damageTracking_);
    layerOpen_ = true;
    fittedSize_ = {};
    fitToWindow();
    return 0;
}

void DisplayManager::fitToWindow() {
    const sf::Vector2u size = window_->getSize();
    if (size == fittedSize_ || size.x == 0 || size.y == 0) {
        return;
    }
    fittedSize_ = size;
    const float windowWidth = static_cast<float>(size.x);
    const float windowHeight = static_cast<float>(size.y);
    const float scale = std::min(windowWidth / static_cast<float>(horizontalPixels_),
                                 windowHeight / static_cast<float>(verticalPixels_));
    const float width = static_cast<float>(horizontalPixels_) * scale / windowWidth;
    const float height = static_cast<float>(verticalPixels_) * scale / windowHeight;
    sf::View view = window_->getView();
    view.setViewport(sf::FloatRect((1.0f - width) / 2.0f, (1.0f - height) / 2.0f, width, height));
    window_->setView(view);
    if (layer_) {
        layer_->setSmooth(scale != 1.0f);
    }
}

void DisplayManager::setDamageTracking(bool on) {
    damageTracking_ = on;
    if (layer_) {
        layer_->setDamageTracking(on);
    }
}

void DisplayManager::shutDown() {
    layer_.reset();
    if (window_) {
        window_->close();
        window_.reset();
    }
    characters_.reset();
    Manager::shutDown();
    LogManager::getInstance().writeLog(1, "DisplayManager::shutDown(): successfully stopped.");
}

int DisplayManager::logNotStarted() const {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
}

unsigned int DisplayManager::getCharacterSize() const {
    return characters_ ? characters_->getCharacterSize() : 0;
}

float DisplayManager::getGlyphWidthScale() const {
    return characters_ ? characters_->getGlyphWidthScale() : 1.0f;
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

Vector DisplayManager::windowPixelsToSpaces(int x, int y) {
    float gridX = static_cast<float>(x);
    float gridY = static_cast<float>(y);
    if (window_) {
        fitToWindow();
        // Computed from the grid's whole-pixel area, so that an unscaled grid maps exactly.
        const sf::IntRect area = window_->getViewport(window_->getView());
        gridX = static_cast<float>(x - area.left) * static_cast<float>(horizontalPixels_) /
                static_cast<float>(area.width);
        gridY = static_cast<float>(y - area.top) * static_cast<float>(verticalPixels_) /
                static_cast<float>(area.height);
    }
    return pixelsToSpaces(Vector(gridX, gridY));
}

int DisplayManager::drawCharacter(Vector position, char character, Color color) {
    // CUSTOM and unknown colours leave these as they are.
    unsigned char r = 255, g = 255, b = 255;
    colorToRGB(color, r, g, b);
    return drawCharacter(position, character, r, g, b);
}

int DisplayManager::drawCharacter(Vector position, char character, unsigned char r, unsigned char g,
                                  unsigned char b) {
    if (!isStarted()) {
        return logNotStarted();
    }
    const Vector view = worldToView(position);
    const sf::Color color(r, g, b);
    cells_.record(view.getX(), view.getY(), character, color);
    if (!window_) {
        return -1;
    }
    const Vector pixels = spacesToPixels(view);
    const sf::Vector2f viewPosition(view.getX(), view.getY());
    const sf::Vector2f pixel(pixels.getX(), pixels.getY());
    if (layerOpen_) {
        layerCharacters_.record(viewPosition, pixel, character, color);
    } else if (laterCharacters_.record(viewPosition, pixel, character, color)) {
        characters_->addBlock(pixel);
    }
    return 0;
}

int DisplayManager::drawText(Vector position, std::string text, TextAlign align, Color color) {
    if (!isStarted()) {
        return logNotStarted();
    }
    const float length = static_cast<float>(text.size());
    float startX = position.getX();
    if (align == ALIGN_CENTER) {
        startX -= static_cast<float>(text.size() / 2);
    } else if (align == ALIGN_RIGHT) {
        startX -= length;
    }
    unsigned char r = 255, g = 255, b = 255;
    colorToRGB(color, r, g, b);
    for (std::size_t i = 0; i < text.size(); i++) {
        drawCharacter(Vector(startX + static_cast<float>(i), position.getY()), text[i], r, g, b);
    }
    return window_ ? 0 : -1;
}

int DisplayManager::drawShape(const sf::Shape& shape) {
    if (!isStarted()) {
        return logNotStarted();
    }
    if (!window_) {
        return -1;
    }
    closeLayer();
    submitLaterCharacters();
    window_->draw(shape);
    return 0;
}

void DisplayManager::flushCharacters() {
    if (!isStarted() || !window_) {
        return;
    }
    closeLayer();
    submitLaterCharacters();
}

void DisplayManager::closeLayer() {
    if (!layerOpen_) {
        return;
    }
    layerOpen_ = false;
    layer_->update(layerCharacters_);
    layerCharacters_.clear();
    layer_->draw(*window_);
}

void DisplayManager::submitLaterCharacters() {
    if (laterCharacters_.isEmpty()) {
        return;
    }
    // Their blocks are queued already; the glyphs go over all of them, in cell order like the layer's.
    for (const GridCharacter& character : laterCharacters_.getCells()) {
        if (character.used) {
            characters_->addGlyph(character.pixel, character.character, character.color);
        }
    }
    characters_->submit(*window_);
    laterCharacters_.clear();
}

int DisplayManager::presentFrame() {
    if (!isStarted()) {
        return logNotStarted();
    }
    cells_.present();
    if (!window_) {
        return -1;
    }
    closeLayer();
    submitLaterCharacters();
    window_->display();
    // A resize shows from the frame that starts now.
    fitToWindow();
    window_->clear(backgroundColor_);
    layerOpen_ = true;
    return 0;
}

} // namespace gv
