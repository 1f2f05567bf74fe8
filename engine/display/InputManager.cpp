/*
 * Turns the records the display's back end reports each frame into engine input events and hands
 * them to onEvent. getInput asks the back end for one frame's records and delivers them in order,
 * building a keyboard, mouse or typed-key event for each; a close record sets game over and ends
 * the frame's delivery. startUp needs the DisplayManager started first, unless headless, and turns
 * key repeat off through the back end; shutDown turns it back on.
 */
#include "engine/display/InputManager.h"

#include <vector>

#include "engine/core/Config.h"
#include "engine/core/EventKeyTyped.h"
#include "engine/core/EventMouse.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/keyTable.h"

namespace gv {

namespace {

// Builds the event on the stack from the record's key and action and delivers it at once, so the
// pointer onEvent receives is valid only during that call.
void deliverKeyboard(const InputManager& input, const InputRecord& record) {
    EventKeyboard event;
    event.setKey(record.key);
    event.setKeyboardAction(record.keyAction);
    input.onEvent(&event);
}

// The mouse action, button and position come straight from the record; the position is not
// converted here.
void deliverMouse(const InputManager& input, const InputRecord& record) {
    EventMouse event;
    event.setMouseAction(record.mouseAction);
    event.setMouseButton(record.button);
    event.setMousePosition(record.position);
    input.onEvent(&event);
}

} // namespace

InputManager::InputManager() { setType("InputManager"); }

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

// In headless mode both the display check and the already-started check are skipped, so every call
// falls through to Manager::startUp and returns 0.
int InputManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (Config::getInstance().getHeadless()) {
        log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
    } else {
        // When alreadyStarted reports true, this returns 0 before the display is checked or key
        // repeat is touched again.
        if (alreadyStarted("InputManager::startUp(): Already started.")) {
            return 0;
        }
        const DisplayManager& display = DisplayManager::getInstance();
        // Key repeat belongs to the display's back end, so the display must start first; otherwise
        // this returns -1 without marking the manager started.
        if (!display.isStarted()) {
            log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager must be "
                         "started first.");
            return -1;
        }
        // setKeyRepeat returns false when the back end cannot change it (the headless one always
        // does), and then nothing is logged.
        if (display.getBackend()->setKeyRepeat(false)) {
            log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
        }
    }
    Manager::startUp();
    log.writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

// Key repeat is restored through whatever back end the display has now; there is no started or
// headless check here.
void InputManager::shutDown() {
    LogManager& log = LogManager::getInstance();
    if (DisplayManager::getInstance().getBackend()->setKeyRepeat(true)) {
        log.writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
    }
    Manager::shutDown();
    log.writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool isInputEventType(const std::string& eventType) {
    return eventType == KEYBOARD_EVENT || eventType == KEY_TYPED_EVENT || eventType == MOUSE_EVENT;
}

bool InputManager::isValid(std::string eventType) const { return isInputEventType(eventType); }

// Delegates to keyCodeOf, so a key outside its list comes back as its SFML code plus 97.
Keyboard::KeyCode InputManager::toKeyCode(sf::Keyboard::Key key) { return keyCodeOf(key); }

EventKeyboard InputManager::toEventKeyboard(const sf::Event& keyEvent) {
    EventKeyboard event;
    event.setKey(toKeyCode(keyEvent.key.code));
    // Logs the engine code as a %c character beside the SFML code; no keyboard action is set, so
    // the caller must add one.
    LogManager::getInstance().writeLog(15, "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                       static_cast<int>(event.getKey()), static_cast<int>(keyEvent.key.code));
    return event;
}

void InputManager::getInput() const {
    // The back end fills the list with this frame's records in the order they happened; an empty
    // list delivers nothing.
    std::vector<InputRecord> records;
    DisplayManager::getInstance().getBackend()->pollInput(records);
    for (const InputRecord& record : records) {
        switch (record.kind) {
        case InputRecord::CLOSE:
            LogManager::getInstance().writeLog(
                1, "InputManager::getInput(): Window close event. Setting game over.");
            GameManager::getInstance().setGameOver(true);
            // Returning here drops every record after the close request in this frame.
            return;
        case InputRecord::KEYBOARD:
            deliverKeyboard(*this, record);
            break;
        case InputRecord::MOUSE:
            deliverMouse(*this, record);
            break;
        case InputRecord::TYPED: {
            // A typed key carries only the record's key, unlike a keyboard record, which also
            // carries its action.
            const EventKeyTyped typed(record.key);
            onEvent(&typed);
            break;
        }
        }
    }
}

} // namespace gv
