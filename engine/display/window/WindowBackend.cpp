/*
 * Owns the game window: opening it loads the fonts and builds the glyphs, the character batch, the
 * layer and two glyph grids, and a failure at any step closes everything again. Each frame, cells
 * go into the layer's grid until a shape is drawn, which draws the layer and sends later cells
 * straight to the batch. present then shows the frame, either by copying the back buffer or by a
 * normal display. Every area that shapes and later cells cover is kept for one frame, so that a
 * frame which redraws only changes repaints where they were. Input polling turns queued window
 * events and held keys and buttons into InputRecords.
 */
#include "engine/display/window/WindowBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>

#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/Shape.h"
#include "engine/display/keyTable.h"
#include "engine/display/window/DisplayConnection.h"
#include "engine/display/window/pixelAreas.h"
#include "engine/display/window/windowKeys.h"
#include "engine/platform/fileCheck.h"

namespace gv {

namespace {

// Colour depth of the video mode asked for in windowed mode; full screen takes the desktop's mode
// instead.
constexpr unsigned int BITS_PER_PIXEL = 32;

// The engine's buttons, in the order their Holds are delivered.
const Mouse::MouseButton BUTTONS[] = {Mouse::Left, Mouse::Right, Mouse::Middle};

// X's number for an engine button.
int xButton(Mouse::MouseButton button) {
    // Left, middle and right map to X buttons 1, 2 and 3; any other value gives 0.
    switch (button) {
    case Mouse::Left:
        return 1;
    case Mouse::Middle:
        return 2;
    case Mouse::Right:
        return 3;
    default:
        return 0;
    }
}

// The character size: the font scale times the smaller cell side, truncated.
unsigned int characterSizeFor(float fontScale, sf::Vector2f cellSize) {
    // For example, a font scale of 0.8 with 10x20 cells gives 0.8 x 10 = 8 points.
    return static_cast<unsigned int>(fontScale * std::min(cellSize.x, cellSize.y));
}

// Where a window of `size` sits centred on `desktop`; a side longer than the desktop's starts at its
// edge, so that the window's top-left part, title and all, stays on the screen. The window library
// places new windows itself, but some of its releases compute the height from the desktop's width.
sf::Vector2i centredPosition(sf::Vector2u size, const sf::VideoMode& desktop) {
    // For example, a window 800 wide on a 1920 desktop starts at (1920 - 800) / 2 = 560, and one
    // 2000 wide starts at 0.
    const auto centred = [](unsigned int length, unsigned int screen) {
        return length >= screen ? 0 : static_cast<int>((screen - length) / 2);
    };
    return {centred(size.x, desktop.width), centred(size.y, desktop.height)};
}

} // namespace

WindowBackend::WindowBackend(WindowSettings settings) : windowSettings_(std::move(settings)) {}

// close copes with a backend that never opened or only partly opened, so destruction is always
// allowed.
WindowBackend::~WindowBackend() { close(); }

// A second open keeps the first window and ignores the new settings. The steps run in order
// because the drawing needs both the window's view and the loaded fonts.
int WindowBackend::open(const GridSettings& settings) {
    if (window_) {
        LogManager::getInstance().writeLog("WindowBackend::open(): Already open.");
        return 0;
    }
    settings_ = settings;
    if (openWindow() != 0 || loadFont() != 0 || createDrawing() != 0) {
        close();
        return -1;
    }
    return 0;
}

// The display connection must open first; without it no window is tried and the start-up failure
// names the cause.
int WindowBackend::openWindow() {
    LogManager& log = LogManager::getInstance();
    const std::string noDisplay = displayConnection_.open();
    if (!noDisplay.empty()) {
        reportStartUpFailure("DisplayManager::startUp(): Error! no window can be opened: " + noDisplay +
                             "; " + DisplayConnection::remedy());
        return -1;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "WindowBackend::open(): window resolution (%d, %d) pixels.",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));
    // Full screen takes the desktop's mode; a window can be resized and maximised. Either way the
    // grid is scaled to fit.
    sf::Uint32 style = windowSettings_.style;
    const bool fullscreen = (style & sf::Style::Fullscreen) != 0;
    const sf::VideoMode mode =
        fullscreen ? desktop
                   : sf::VideoMode(static_cast<unsigned int>(windowSettings_.horizontalPixels),
                                   static_cast<unsigned int>(windowSettings_.verticalPixels), BITS_PER_PIXEL);
    if (!fullscreen) {
        style |= sf::Style::Resize;
    }
    window_ = std::make_unique<sf::RenderWindow>(mode, sf::String(windowSettings_.title), style);
    // window_ is reset here because a null window_ is what every other method checks for "not
    // open".
    if (!window_->isOpen()) {
        log.writeLog("WindowBackend::open(): Unable to allocate window!");
        window_.reset();
        return -1;
    }
    // When this fails, readPointer and both isHeld overloads fall back to SFML's per-query calls.
    if (!input_.open()) {
        log.writeLog("WindowBackend::open(): Warning! cannot read the keyboard in one request; "
                     "asking about each key.");
    }
    if (!fullscreen) {
        window_->setPosition(centredPosition(window_->getSize(), desktop));
    }
    window_->setMouseCursorVisible(windowSettings_.showCursor);
    window_->setVerticalSyncEnabled(true);
    // The view always spans the configured pixel size, whatever size the window really got, so
    // drawing uses grid pixels and fitToWindow only moves the viewport.
    window_->setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(windowSettings_.horizontalPixels),
                                            static_cast<float>(windowSettings_.verticalPixels))));
    return 0;
}

int WindowBackend::loadFont() {
    const std::string& fontFile = windowSettings_.fontFile;
    // The fallback font is only tried once the main font has loaded.
    if (font_.loadFromFile(fontFile)) {
        loadFallbackFont();
        return 0;
    }
    LogManager::getInstance().writeLog("WindowBackend::open(): Unable to load font from file '%s'.",
                                       fontFile.c_str());
    const std::string reason = unreadableFileReason(fontFile);
    reportStartUpFailure("DisplayManager::startUp(): Error! font file '" + fontFile + "' " +
                         (reason.empty() ? "is not a font SFML can read" : reason) +
                         "; set font_file in the configuration file to a TrueType font.");
    return -1;
}

void WindowBackend::loadFallbackFont() {
    const std::string& fontFile = windowSettings_.fallbackFontFile;
    // An empty fallback path means no fallback font and no warning.
    hasFallbackFont_ = !fontFile.empty() && fallbackFont_.loadFromFile(fontFile);
    if (!fontFile.empty() && !hasFallbackFont_) {
        LogManager::getInstance().writeLog(
            "WindowBackend::open(): Warning! unable to load the fallback font from "
            "file '%s'; characters the font lacks are drawn as U+FFFD.",
            fontFile.c_str());
    }
}

int WindowBackend::createDrawing() {
    const sf::Vector2f cellSize = settings_.cellPixels;
    glyphs_ = std::make_unique<Glyphs>(font_, hasFallbackFont_ ? &fallbackFont_ : nullptr,
                                       characterSizeFor(settings_.fontScale, cellSize), cellSize);
    characters_ = std::make_unique<CharacterBatch>(*glyphs_, cellSize, window_->getView());
    // Far enough past the window that no glyph of a cell beyond reaches into it.
    const float smallerCellSide = std::min(cellSize.x, cellSize.y);
    // Adds half a cell and rounds up: a reach of 24 pixels with 10-pixel cells gives ceil(2.4 +
    // 0.5) = 3 cells of margin.
    const int margin = static_cast<int>(std::ceil(glyphs_->getReach() / smallerCellSide + 0.5f));
    layerCharacters_.reset(settings_.columns, settings_.rows, margin);
    laterCharacters_.reset(settings_.columns, settings_.rows, margin);
    layer_ = std::make_unique<CharacterLayer>(*characters_, modes_, settings_.background, cellSize);
    const sf::Vector2u size(static_cast<unsigned int>(windowSettings_.horizontalPixels),
                            static_cast<unsigned int>(windowSettings_.verticalPixels));
    // Returning -1 makes open close the backend.
    if (!layer_->create(size, layerCharacters_)) {
        LogManager::getInstance().writeLog("WindowBackend::open(): Unable to allocate a %dx%d texture.",
                                           windowSettings_.horizontalPixels, windowSettings_.verticalPixels);
        return -1;
    }
    if (modes_.compositing && !layer_->paints()) {
        LogManager::getInstance().writeLog(
            1, "WindowBackend::open(): this driver blends colours unlike the processor; OpenGL "
               "draws every glyph.");
    }
    // The first frame's cells go to the layer.
    layerOpen_ = true;
    // Cleared so that fitToWindow cannot skip the first fit as "already fitted".
    fittedSize_ = {};
    fitToWindow();
    // If the context cannot be made current or the copy cannot open, backBufferCopy_ stays closed
    // and present always calls display().
    if (window_->setActive(true) && backBufferCopy_.open()) {
        LogManager::getInstance().writeLog(
            1, "WindowBackend::open(): frames are shown by copying the back buffer; only what "
               "changes is redrawn.");
    }
    return 0;
}

// characters_ goes before glyphs_, which it was built from. The flags are cleared too, so that a
// later open starts from a full redraw.
void WindowBackend::close() {
    backBufferCopy_.close();
    backBufferKept_ = false;
    modes_.windowHandedOut = false;
    covered_.clear();
    lastCovered_.clear();
    layer_.reset();
    if (window_) {
        window_->close();
        window_.reset();
    }
    input_.close();
    characters_.reset();
    glyphs_.reset();
    hasFallbackFont_ = false;
    displayConnection_.close();
}

void WindowBackend::fitToWindow() {
    const sf::Vector2u size = window_->getSize();
    // A window of zero width or height, as when minimised, keeps the last fit.
    if (size == fittedSize_ || size.x == 0 || size.y == 0) {
        return;
    }
    fittedSize_ = size;
    const float windowWidth = static_cast<float>(size.x);
    const float windowHeight = static_cast<float>(size.y);
    const float gridWidth = static_cast<float>(windowSettings_.horizontalPixels);
    const float gridHeight = static_cast<float>(windowSettings_.verticalPixels);
    // For example, a 800x600 grid in a 1000x600 window: scale = min(1.25, 1) = 1, so width = 0.8
    // and height = 1, and the viewport starts at x = 0.1 with bars on both sides.
    const float scale = std::min(windowWidth / gridWidth, windowHeight / gridHeight);
    const float width = gridWidth * scale / windowWidth;
    const float height = gridHeight * scale / windowHeight;
    sf::View view = window_->getView();
    view.setViewport(sf::FloatRect((1.0f - width) / 2.0f, (1.0f - height) / 2.0f, width, height));
    window_->setView(view);
    // Compared in whole pixels, as the window rounds the viewport.
    modes_.gridFillsWindow =
        window_->getViewport(view) == sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    // Only an unscaled grid that fills the window lets present keep the back buffer.
    modes_.gridUnscaled = modes_.gridFillsWindow && scale == 1.0f;
    // What the back buffer held was drawn for the old size.
    backBufferKept_ = false;
    if (layer_) {
        // Smoothing only when scaled, so that one-to-one pixels stay sharp.
        layer_->setSmooth(scale != 1.0f);
    }
}

void WindowBackend::setDamageTracking(bool on) { modes_.damageTracking = on; }

void WindowBackend::setCompositing(bool on) { modes_.compositing = on; }

unsigned int WindowBackend::getCharacterSize() const { return glyphs_ ? glyphs_->getCharacterSize() : 0; }

float WindowBackend::getGlyphWidthScale() const { return glyphs_ ? glyphs_->getWidthScale() : 1.0f; }

Vector WindowBackend::windowPixelsToSpaces(int x, int y) {
    float gridX = static_cast<float>(x);
    float gridY = static_cast<float>(y);
    if (window_) {
        // A resize not yet fitted changes the mapping, so the fit is brought up to date first.
        fitToWindow();
        // Computed from the grid's whole-pixel area, so that an unscaled grid maps exactly.
        const sf::IntRect area = window_->getViewport(window_->getView());
        // With the viewport above (left 100, width 800) and 10-pixel cells, window x = 500 gives
        // (500 - 100) x 800 / 800 = 400 grid pixels, which is 40 cells.
        gridX = static_cast<float>(x - area.left) * static_cast<float>(windowSettings_.horizontalPixels) /
                static_cast<float>(area.width);
        gridY = static_cast<float>(y - area.top) * static_cast<float>(windowSettings_.verticalPixels) /
                static_cast<float>(area.height);
    }
    // Without a window the input is taken as grid pixels already.
    return Vector(gridX / settings_.cellPixels.x, gridY / settings_.cellPixels.y);
}

sf::Vector2f WindowBackend::toPixels(Vector position) const {
    return {position.getX() * settings_.cellPixels.x, position.getY() * settings_.cellPixels.y};
}

int WindowBackend::drawCell(Vector position, char32_t character, sf::Color foreground, sf::Color background) {
    if (!window_) {
        return -1;
    }
    const sf::Vector2f viewPosition(position.getX(), position.getY());
    const sf::Vector2f pixel = toPixels(position);
    // While the layer is open a cell only goes into its grid. After a shape, a later cell's
    // background block is queued at once, but only if the grid kept the cell, so that blocks lie
    // under every later glyph.
    if (layerOpen_) {
        layerCharacters_.record(viewPosition, pixel, character, foreground, background);
    } else if (laterCharacters_.record(viewPosition, pixel, character, foreground, background)) {
        characters_->addBlock(pixel, background);
    }
    return 0;
}

int WindowBackend::drawShape(Shape& shape, Vector position) {
    const sf::Vector2f anchor = toPixels(position);
    // circle_ is reused for every shape drawn this way.
    shape.applyTo(circle_, anchor.x, anchor.y, settings_.fontScale);
    return drawPixelShape(circle_);
}

int WindowBackend::drawPixelShape(const sf::Shape& shape) {
    if (!window_) {
        return -1;
    }
    // Flushed first so that every cell drawn before the shape lies beneath it.
    flushCharacters();
    // Recorded so that the next frame, if it redraws only changes, repaints under the shape.
    cover(shape.getGlobalBounds());
    window_->draw(shape);
    return 0;
}

void WindowBackend::flushCharacters() {
    if (!window_) {
        return;
    }
    // The layer must go first: it replaces every pixel of the grid's area.
    closeLayer();
    submitLaterCharacters();
}

void WindowBackend::closeLayer() {
    // Runs at most once a frame; present opens the layer again.
    if (!layerOpen_) {
        return;
    }
    layerOpen_ = false;
    // The grid is cleared once the layer has taken it, ready for the next frame's cells.
    layer_->update(layerCharacters_);
    layerCharacters_.clear();
    // The layer, always drawn first, replaces every pixel of the grid's area; only the bars
    // around a scaled grid need clearing, also when the window was resized during the frame.
    if (!modes_.gridFillsWindow) {
        window_->clear(settings_.background);
    }
    // Only when the last frame's picture is still in the back buffer are just the changes drawn,
    // together with last frame's covered areas, where shapes and later cells must be painted over.
    if (backBufferKept_) {
        layer_->drawChanges(*window_, lastCovered_);
    } else {
        layer_->draw(*window_);
    }
}

void WindowBackend::cover(const sf::FloatRect& area) {
    // The area is taken in whole window pixels; covered_ collects this frame's areas until present
    // hands them on as lastCovered_.
    addArea(covered_, pixelsAround(area, window_->getSize()));
}

void WindowBackend::submitLaterCharacters() {
    if (laterCharacters_.isEmpty()) {
        return;
    }
    // Their blocks are queued already; the glyphs go over all of them, in cell order like the layer's.
    for (const PlacedGlyph& character : laterCharacters_.getCells()) {
        // Cells never recorded stay unused and draw nothing.
        if (character.used) {
            characters_->addGlyph(character.pixel, character.character, character.color);
            cover(characters_->blockArea(character.pixel));
            sf::FloatRect glyph;
            // The glyph area is covered only when glyphArea reports one; the block's area is
            // covered in every case.
            if (characters_->glyphArea(character.pixel, character.character, glyph)) {
                cover(glyph);
            }
        }
    }
    // One submit draws every queued block and glyph; blocks queued by drawCell go first, so they
    // lie beneath.
    characters_->submit(*window_);
    laterCharacters_.clear();
}

int WindowBackend::present() {
    if (!window_) {
        return -1;
    }
    flushCharacters();
    // Decided once, both for showing this frame and, through backBufferKept_, for how the next
    // frame draws.
    const bool keep = keepsBackBuffer();
    if (keep) {
        // The copy works on the window's context, which must be current.
        window_->setActive(true);
        backBufferCopy_.show(static_cast<int>(window_->getSize().x), static_cast<int>(window_->getSize().y));
    } else {
        window_->display();
    }
    backBufferKept_ = keep;
    // Merging the touching areas before the swap keeps the next frame's list of repairs short.
    mergeTouchingAreas(covered_);
    std::swap(covered_, lastCovered_);
    covered_.clear();
    // A resize shows from the frame that starts now.
    fitToWindow();
    // The next frame's cells go to the layer again.
    layerOpen_ = true;
    return 0;
}

// A window handed out may be drawn on outside this class, with no covered area recorded, so
// keeping the back buffer is refused until close.
bool WindowBackend::keepsBackBuffer() const {
    return backBufferCopy_.isOpen() && modes_.damageTracking && !modes_.windowHandedOut &&
           modes_.gridUnscaled;
}

sf::RenderWindow* WindowBackend::getRenderWindow() {
    modes_.windowHandedOut = window_ != nullptr;
    return window_.get();
}

sf::Image WindowBackend::capturePicture() {
    if (!window_) {
        return {};
    }
    // Pending cells are drawn first so the picture holds them.
    flushCharacters();
    sf::Texture texture;
    // An empty image means there was no window or no texture.
    if (!texture.create(window_->getSize().x, window_->getSize().y)) {
        return {};
    }
    texture.update(*window_);
    return texture.copyToImage();
}

bool WindowBackend::setKeyRepeat(bool enabled) {
    // Without a window the setting is not changed, and false says so.
    if (!window_) {
        return false;
    }
    repeatPresses_ = enabled;
    return true;
}

void WindowBackend::pollInput(std::vector<InputRecord>& records) {
    // When the window is closing, no held keys or buttons are added after the close record.
    if (!window_ || !readQueuedEvents(records)) {
        return;
    }
    appendHeldButtons(records);
    appendHeldKeys(records);
}

bool WindowBackend::readQueuedEvents(std::vector<InputRecord>& records) {
    sf::Event event;
    // Every queued event is handled in turn until the queue is empty or a close is met.
    while (window_->pollEvent(event)) {
        switch (event.type) {
        case sf::Event::Closed:
            // What is still queued stays there.
            records.push_back(InputRecord::close());
            return false;
        case sf::Event::KeyPressed:
            appendKeyPress(event.key.code, records);
            break;
        case sf::Event::KeyReleased:
            // Unknown keys fall outside the bitset, so they are checked before its index is used;
            // their release is still recorded.
            if (event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount) {
                keysDown_.reset(static_cast<std::size_t>(event.key.code));
            }
            records.push_back(InputRecord::keyboard(keyCodeOf(event.key.code), Keyboard::Release));
            break;
        case sf::Event::LostFocus:
            // Releases while another window has the keyboard never reach this one.
            keysDown_.reset();
            break;
        case sf::Event::MouseMoved:
            records.push_back(InputRecord::mouse(Mouse::Move, Mouse::NoButton,
                                                 windowPixelsToSpaces(event.mouseMove.x, event.mouseMove.y)));
            break;
        case sf::Event::MouseButtonPressed: {
            // The button that went down, even if it is already up again by now; the extra buttons
            // have no engine code.
            Mouse::MouseButton clicked = Mouse::NoButton;
            // Each engine button is compared with the event's button by casting it to SFML's type;
            // if none matches, the click keeps NoButton.
            for (Mouse::MouseButton button : BUTTONS) {
                if (event.mouseButton.button == static_cast<sf::Mouse::Button>(button)) {
                    clicked = button;
                }
            }
            records.push_back(InputRecord::mouse(
                Mouse::Click, clicked, windowPixelsToSpaces(event.mouseButton.x, event.mouseButton.y)));
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void WindowBackend::appendKeyPress(sf::Keyboard::Key key, std::vector<InputRecord>& records) {
    // For example, a held key that the system repeats gives Press and typed the first time, and
    // then typed alone unless repeatPresses_ is set; unknown keys never count as repeated.
    const bool known = key >= 0 && key < sf::Keyboard::KeyCount;
    const bool repeated = known && keysDown_.test(static_cast<std::size_t>(key));
    if (known) {
        keysDown_.set(static_cast<std::size_t>(key));
    }
    if (!repeated || repeatPresses_) {
        records.push_back(InputRecord::keyboard(keyCodeOf(key), Keyboard::Press));
    }
    // Typed is recorded for every press, repeated or not.
    records.push_back(InputRecord::typed(keyCodeOf(key)));
}

void WindowBackend::appendHeldButtons(std::vector<InputRecord>& records) {
    // The pointer is read once, and every held button shares that position.
    const sf::Vector2i pixel = readPointer();
    const Vector position = windowPixelsToSpaces(pixel.x, pixel.y);
    for (Mouse::MouseButton button : BUTTONS) {
        if (isHeld(button)) {
            records.push_back(InputRecord::mouse(Mouse::Hold, button, position));
        }
    }
}

void WindowBackend::appendHeldKeys(std::vector<InputRecord>& records) {
    // Reads every key in one request first; isHeld then asks this snapshot while input_ is open.
    input_.readKeys();
    const WindowKey* keys = polledWindowKeys();
    for (std::size_t i = 0; i < POLLED_WINDOW_KEY_COUNT; i++) {
        if (isHeld(keys[i])) {
            records.push_back(InputRecord::keyboard(keyCodeOf(keys[i].sfmlKey), Keyboard::Hold));
        }
    }
}

// Without the connection of its own, SFML is asked, a request per question.
sf::Vector2i WindowBackend::readPointer() {
    if (!input_.isOpen()) {
        return sf::Mouse::getPosition(*window_);
    }
    input_.readPointer(window_->getSystemHandle());
    return {input_.getPointerX(), input_.getPointerY()};
}

bool WindowBackend::isHeld(Mouse::MouseButton button) const {
    // xButton's numbering is used only with input_; SFML's query takes the engine value cast to
    // its own type.
    return input_.isOpen() ? input_.isButtonDown(xButton(button))
                           : sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
}

bool WindowBackend::isHeld(const WindowKey& key) const {
    return input_.isOpen() ? input_.isKeyDown(key.systemKey) : sf::Keyboard::isKeyPressed(key.sfmlKey);
}

} // namespace gv
