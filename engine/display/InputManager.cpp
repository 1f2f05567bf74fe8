#include "engine/display/InputManager.h"

#include <array>

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include "engine/core/Config.h"
#include "engine/core/EventMouse.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"

namespace gv {

namespace {

// SFML codes outside the key table arrive shifted by this much.
constexpr int UNLISTED_KEY_OFFSET = 97;

struct KeyEntry {
    sf::Keyboard::Key sfmlKey;
    Keyboard::KeyCode code;
};

// Every key of the table, in the order the held keys are polled; F11 and F12 come last and are
// reported only through the window's queue.
const KeyEntry KEYS[] = {
    {sf::Keyboard::Up, Keyboard::Up},
    {sf::Keyboard::Down, Keyboard::Down},
    {sf::Keyboard::Left, Keyboard::Left},
    {sf::Keyboard::Right, Keyboard::Right},
    {sf::Keyboard::Space, Keyboard::Space},
    {sf::Keyboard::Enter, Keyboard::Enter},
    {sf::Keyboard::Tab, Keyboard::Tab},
    {sf::Keyboard::Escape, Keyboard::Escape},
    {sf::Keyboard::Pause, Keyboard::Pause},
    {sf::Keyboard::Subtract, Keyboard::Subtract},
    {sf::Keyboard::Add, Keyboard::Add},
    {sf::Keyboard::Tilde, Keyboard::Tilde},
    {sf::Keyboard::Period, Keyboard::Period},
    {sf::Keyboard::Comma, Keyboard::Comma},
    {sf::Keyboard::Slash, Keyboard::Slash},
    {sf::Keyboard::Equal, Keyboard::Equal},
    {sf::Keyboard::Backslash, Keyboard::Backslash},
    {sf::Keyboard::Multiply, Keyboard::Multiply},
    {sf::Keyboard::Quote, Keyboard::Quote},
    {sf::Keyboard::Semicolon, Keyboard::Semicolon},
    {sf::Keyboard::LControl, Keyboard::LControl},
    {sf::Keyboard::RControl, Keyboard::RControl},
    {sf::Keyboard::LShift, Keyboard::LShift},
    {sf::Keyboard::RShift, Keyboard::RShift},
    {sf::Keyboard::F1, Keyboard::F1},
    {sf::Keyboard::F2, Keyboard::F2},
    {sf::Keyboard::F3, Keyboard::F3},
    {sf::Keyboard::F4, Keyboard::F4},
    {sf::Keyboard::F5, Keyboard::F5},
    {sf::Keyboard::F6, Keyboard::F6},
    {sf::Keyboard::F7, Keyboard::F7},
    {sf::Keyboard::F8, Keyboard::F8},
    {sf::Keyboard::F9, Keyboard::F9},
    {sf::Keyboard::F10, Keyboard::F10},
    {sf::Keyboard::A, Keyboard::A},
    {sf::Keyboard::B, Keyboard::B},
    {sf::Keyboard::C, Keyboard::C},
    {sf::Keyboard::D, Keyboard::D},
    {sf::Keyboard::E, Keyboard::E},
    {sf::Keyboard::F, Keyboard::F},
    {sf::Keyboard::G, Keyboard::G},
    {sf::Keyboard::H, Keyboard::H},
    {sf::Keyboard::I, Keyboard::I},
    {sf::Keyboard::J, Keyboard::J},
    {sf::Keyboard::K, Keyboard::K},
    {sf::Keyboard::L, Keyboard::L},
    {sf::Keyboard::M, Keyboard::M},
    {sf::Keyboard::N, Keyboard::N},
    {sf::Keyboard::O, Keyboard::O},
    {sf::Keyboard::P, Keyboard::P},
    {sf::Keyboard::Q, Keyboard::Q},
    {sf::Keyboard::R, Keyboard::R},
    {sf::Keyboard::S, Keyboard::S},
    {sf::Keyboard::T, Keyboard::T},
    {sf::Keyboard::U, Keyboard::U},
    {sf::Keyboard::V, Keyboard::V},
    {sf::Keyboard::W, Keyboard::W},
    {sf::Keyboard::X, Keyboard::X},
    {sf::Keyboard::Y, Keyboard::Y},
    {sf::Keyboard::Z, Keyboard::Z},
    {sf::Keyboard::Num1, Keyboard::Num1},
    {sf::Keyboard::Num2, Keyboard::Num2},
    {sf::Keyboard::Num3, Keyboard::Num3},
    {sf::Keyboard::Num4, Keyboard::Num4},
    {sf::Keyboard::Num5, Keyboard::Num5},
    {sf::Keyboard::Num6, Keyboard::Num6},
    {sf::Keyboard::Num7, Keyboard::Num7},
    {sf::Keyboard::Num8, Keyboard::Num8},
    {sf::Keyboard::Num9, Keyboard::Num9},
    {sf::Keyboard::Num0, Keyboard::Num0},
    {sf::Keyboard::Backspace, Keyboard::Backspace},
    {sf::Keyboard::F11, Keyboard::F11},
    {sf::Keyboard::F12, Keyboard::F12},
};
constexpr std::size_t POLLED_KEY_COUNT = 71;
static_assert(std::size(KEYS) == POLLED_KEY_COUNT + 2, "the polled keys and F11, F12");

// Engine key code by SFML key code.
std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> buildKeyTable() {
    std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> table{};
    for (std::size_t k = 0; k < table.size(); k++) {
        table[k] = static_cast<Keyboard::KeyCode>(static_cast<int>(k) + UNLISTED_KEY_OFFSET);
    }
    for (const KeyEntry& entry : KEYS) {
        table[static_cast<std::size_t>(entry.sfmlKey)] = entry.code;
    }
    return table;
}

// The engine's buttons, in the order their Holds are delivered.
const Mouse::MouseButton BUTTONS[] = {Mouse::Left, Mouse::Right, Mouse::Middle};

bool isButtonDown(Mouse::MouseButton button) {
    return sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
}

// The window may have been resized or be full screen: the display knows where the grid is in it.
Vector toSpaces(int pixelX, int pixelY) {
    return DisplayManager::getInstance().windowPixelsToSpaces(pixelX, pixelY);
}

EventMouse mouseEvent(Mouse::MouseAction action, Vector position) {
    EventMouse event;
    event.setMouseAction(action);
    event.setMousePosition(position);
    return event;
}

} // namespace

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (Config::getInstance().getHeadless()) {
        log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
    } else {
        if (isStarted()) {
            log.writeLog("InputManager::startUp(): Already started.");
            return 0;
        }
        const DisplayManager& display = DisplayManager::getInstance();
        if (!display.isStarted()) {
            log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager must be "
                         "started first.");
            return -1;
        }
        if (sf::RenderWindow* window = display.getRenderWindow()) {
            window->setKeyRepeatEnabled(false);
            log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
        } else {
            log.writeLog(
                "InputManager::startUp(): Warning - DisplayManager unexpectedly returned null window! "
                "Cannot disable keyboard repeat.");
        }
    }
    Manager::startUp();
    log.writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

void InputManager::shutDown() {
    LogManager& log = LogManager::getInstance();
    if (sf::RenderWindow* window = DisplayManager::getInstance().getRenderWindow()) {
        window->setKeyRepeatEnabled(true);
        log.writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
    }
    Manager::shutDown();
    log.writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool isInputEventType(const std::string& eventType) {
    return eventType == KEYBOARD_EVENT || eventType == MOUSE_EVENT;
}

bool InputManager::isValid(std::string eventType) const { return isInputEventType(eventType); }

Keyboard::KeyCode InputManager::toKeyCode(sf::Keyboard::Key key) {
    static const std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> table = buildKeyTable();
    if (key >= 0 && key < sf::Keyboard::KeyCount) {
        return table[static_cast<std::size_t>(key)];
    }
    return static_cast<Keyboard::KeyCode>(static_cast<int>(key) + UNLISTED_KEY_OFFSET);
}

EventKeyboard InputManager::toEventKeyboard(const sf::Event& keyEvent) {
    EventKeyboard event;
    event.setKey(toKeyCode(keyEvent.key.code));
    LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                       static_cast<int>(event.getKey()), static_cast<int>(keyEvent.key.code));
    return event;
}

void InputManager::getInput() const {
    if (Config::getInstance().getHeadless()) {
        return;
    }
    sf::RenderWindow* window = DisplayManager::getInstance().getRenderWindow();
    if (!window) {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
        return;
    }
    if (!deliverQueuedEvents(*window)) {
        return;
    }
    deliverHeldButtons(*window);
    deliverHeldKeys();
}

bool InputManager::deliverQueuedEvents(sf::Window& window) const {
    sf::Event event;
    while (window.pollEvent(event)) {
        switch (event.type) {
        case sf::Event::Closed:
            LogManager::getInstance().writeLog(
                1, "InputManager::getInput(): Window close event. Setting game over.");
            GameManager::getInstance().setGameOver(true);
            return false;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased: {
            EventKeyboard keyboard = toEventKeyboard(event);
            keyboard.setKeyboardAction(event.type == sf::Event::KeyPressed ? Keyboard::Press
                                                                           : Keyboard::Release);
            onEvent(&keyboard);
            break;
        }
        case sf::Event::MouseMoved: {
            const EventMouse move = mouseEvent(Mouse::Move, toSpaces(event.mouseMove.x, event.mouseMove.y));
            onEvent(&move);
            break;
        }
        case sf::Event::MouseButtonPressed:
            deliverMouseClick(event.mouseButton);
            break;
        default:
            break;
        }
    }
    return true;
}

void InputManager::deliverMouseClick(const sf::Event::MouseButtonEvent& click) const {
    EventMouse event = mouseEvent(Mouse::Click, toSpaces(click.x, click.y));
    // The button that went down, even if it is already up again by this frame; the extra buttons
    // have no engine code.
    for (Mouse::MouseButton button : BUTTONS) {
        if (click.button == static_cast<sf::Mouse::Button>(button)) {
            event.setMouseButton(button);
        }
    }
    onEvent(&event);
}

void InputManager::deliverHeldButtons(const sf::Window& window) const {
    const sf::Vector2i pixel = sf::Mouse::getPosition(window);
    EventMouse event = mouseEvent(Mouse::Hold, toSpaces(pixel.x, pixel.y));
    for (Mouse::MouseButton button : BUTTONS) {
        if (isButtonDown(button)) {
            event.setMouseButton(button);
            onEvent(&event);
        }
    }
}

void InputManager::deliverHeldKeys() const {
    for (std::size_t i = 0; i < POLLED_KEY_COUNT; i++) {
        if (sf::Keyboard::isKeyPressed(KEYS[i].sfmlKey)) {
            EventKeyboard event;
            event.setKey(KEYS[i].code);
            event.setKeyboardAction(Keyboard::Hold);
            onEvent(&event);
        }
    }
}

} // namespace gv
