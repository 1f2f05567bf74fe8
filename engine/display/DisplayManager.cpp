#include "engine/display/DisplayManager.h"

#include <algorithm>

#include <SFML/Window/VideoMode.hpp>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/world/WorldManager.h"

namespace gv {

namespace {

constexpr unsigned int BITS_PER_PIXEL = 32;

// The character size: the font scale times the smaller cell side, truncated.
unsigned int characterSizeFor(float fontScale) {
    return static_cast<unsigned int>(fontScale * std::min(cellWidth(), cellHeight()));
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
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    const sf::VideoMode mode(static_cast<unsigned int>(horizontalPixels_),
                             static_cast<unsigned int>(verticalPixels_), BITS_PER_PIXEL);
    window_ = std::make_unique<sf::RenderWindow>(mode, sf::String(config.getWindowTitle()),
                                                 static_cast<sf::Uint32>(config.getWindowStyle()));
    if (!window_->isOpen()) {
        log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
        window_.reset();
        return -1;
    }
    window_->setMouseCursorVisible(config.getShowMouse());
    window_->setVerticalSyncEnabled(true);
    const std::string fontFile = config.getFontFile();
    if (!font_.loadFromFile(fontFile)) {
        log.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.", fontFile.c_str());
        return -1;
    }
    characters_ = std::make_unique<CharacterBatch>(font_, characterSizeFor(config.getFontScale()),
                                                   sf::Vector2f(cellWidth(), cellHeight()), backgroundColor_,
                                                   window_->getView());
    return 0;
}

void DisplayManager::shutDown() {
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
    characters_->addCharacter({pixels.getX(), pixels.getY()}, character, color);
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
    characters_->submit(*window_);
    window_->draw(shape);
    characters_->markDrawn(shape.getGlobalBounds());
    return 0;
}

void DisplayManager::flushCharacters() {
    if (!isStarted() || !window_) {
        return;
    }
    characters_->submit(*window_);
    // The caller draws into the window itself, where the batch cannot see it.
    characters_->markAllDrawn();
}

int DisplayManager::presentFrame() {
    if (!isStarted()) {
        return logNotStarted();
    }
    cells_.present();
    if (!window_) {
        return -1;
    }
    characters_->submit(*window_);
    window_->display();
    window_->clear(backgroundColor_);
    characters_->startFrame();
    return 0;
}

} // namespace gv
