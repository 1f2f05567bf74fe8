/*
 * Gives game tests a headless engine that a test steps one frame at a time. SetUp starts the game
 * without log prefixes and sets the world's boundary. Input is delivered through the input manager
 * and steps through the game manager, followed by a world update. The counting helpers then read
 * the world's objects or the prefix-free log lines. Map sprites written by useMap stay in
 * temporary files held for the fixture's life, and the free functions build game objects and
 * sprite-file text.
 */
#include "tests/game/GameWorld.h"

#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/display/InputManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/Box.h"
#include "game/Boss.h"
#include "game/Bullet.h"
#include "game/BulletPickup.h"
#include "game/Fireball.h"
#include "game/FireballPickup.h"
#include "game/Goblin.h"
#include "game/HealthPickup.h"
#include "game/resourceLabels.h"
#include "game/setUp.h"
#include "game/typeNames.h"

void GameWorld::SetUp() {
    gv::LogManager& log = gv::LogManager::getInstance();
    // Without time and step prefixes, log lines can be compared whole by countLogLines and
    // soundsPlayedSince; TearDown turns both back on.
    log.setTimePrefix(false);
    log.setStepPrefix(false);
    // A fatal failure here keeps the test body from running on an engine that did not start.
    ASSERT_EQ(startGame("headless:true,\n"), 0);
    gv::WorldManager::getInstance().setBoundary(gv::Box(gv::Vector(0, 0), WORLD_WIDTH, WORLD_HEIGHT));
}

void GameWorld::shutDown() { game().shutDown(); }

void GameWorld::TearDown() {
    // The base teardown runs first, and the prefixes then return for whatever logs after the test.
    gvtest::GameRun::TearDown();
    gv::LogManager& log = gv::LogManager::getInstance();
    log.setTimePrefix(true);
    log.setStepPrefix(true);
}

void GameWorld::useMap(const std::vector<std::string>& rows) {
    // Each file is kept in spriteFiles_ until the fixture goes, and it is loaded under MAP_SPRITE,
    // the label the map's sprite is taken from.
    spriteFiles_.push_back(std::make_unique<gvtest::TempFile>(spriteFileText(rows)));
    ASSERT_EQ(gv::ResourceManager::getInstance().loadSprite(spriteFiles_.back()->path(), MAP_SPRITE), 0);
}

std::vector<std::string> GameWorld::ringMap(int width, int height,
                                            const std::vector<std::pair<int, int>>& walls) {
    // Every row starts as spaces; for example, ringMap(5, 3) gives "#####", "#   #", "#####".
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), ' '));
    for (int x = 0; x < width; x++) {
        rows.front()[static_cast<size_t>(x)] = '#';
        rows.back()[static_cast<size_t>(x)] = '#';
    }
    for (std::string& row : rows) {
        row.front() = '#';
        row.back() = '#';
    }
    for (const auto& wall : walls) {
        // Each wall is (column, row), so its second member picks the row string.
        rows[static_cast<size_t>(wall.second)][static_cast<size_t>(wall.first)] = '#';
    }
    return rows;
}

void GameWorld::frame() {
    // The post-increment makes the first frame send step 0, then 1, and so on.
    gv::EventStep step(stepCount_++);
    // The step event goes out before the world updates, as in the game loop.
    gv::GameManager::getInstance().onEvent(&step);
    gv::WorldManager::getInstance().update();
}

void GameWorld::frames(int count) {
    for (int i = 0; i < count; i++) {
        frame();
    }
}

void GameWorld::key(gv::Keyboard::KeyCode key, gv::Keyboard::KeyAction action) {
    gv::EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    gv::InputManager::getInstance().onEvent(&event);
}

void GameWorld::mouse(gv::Mouse::MouseAction action, gv::Mouse::MouseButton button, gv::Vector viewPosition) {
    gv::EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(viewPosition);
    gv::InputManager::getInstance().onEvent(&event);
}

void GameWorld::click(gv::Vector viewPosition) { mouse(gv::Mouse::Click, gv::Mouse::Left, viewPosition); }

int GameWorld::countType(const std::string& type) {
    int count = 0;
    // Passing true includes inactive objects in the count.
    const gv::ObjectList objects = gv::WorldManager::getInstance().getAllObjects(true);
    for (gv::ObjectListIterator it(&objects); !it.isDone(); it.next()) {
        count += it.currentObject()->getType() == type ? 1 : 0;
    }
    return count;
}

int GameWorld::countLogLines(const std::string& line) const {
    int count = 0;
    for (const std::string& l : logLines()) {
        count += l == line ? 1 : 0;
    }
    return count;
}

std::vector<std::string> GameWorld::soundsPlayedSince(size_t firstLine) const {
    // Each play line takes the label of the latest look-up before it and clears that label. A play
    // with no pending label, or a look-up that is never played, adds nothing. For example, looking
    // up "shot", then looking up "hit", then one play yields ["hit"].
    const std::string lookUp = "ResourceManager::getSound(): Looking for sound '";
    const std::vector<std::string> lines = logLines();
    std::vector<std::string> played;
    std::string label;
    for (size_t i = firstLine; i < lines.size(); i++) {
        if (lines[i].rfind(lookUp, 0) == 0) {
            // The line ends in "'.".
            label = lines[i].substr(lookUp.size(), lines[i].size() - lookUp.size() - 2);
        } else if (lines[i] == "Sound::play(): Playing sound." && !label.empty()) {
            played.push_back(label);
            label.clear();
        }
    }
    return played;
}

// Goblin gets where truncated to whole coordinates, and Boss ignores where entirely.
gv::Object* makeGameObject(const std::string& type, gv::Vector where) {
    if (type == GOBLIN_TYPE) {
        return new Goblin(static_cast<int>(where.getX()), static_cast<int>(where.getY()), 0);
    }
    if (type == BOSS_TYPE) {
        return new Boss;
    }
    if (type == BULLET_TYPE) {
        return new Bullet(where);
    }
    if (type == FIREBALL_TYPE) {
        return new Fireball(where);
    }
    if (type == BULLET_PICKUP_TYPE) {
        return new BulletPickup(where);
    }
    if (type == FIREBALL_PICKUP_TYPE) {
        return new FireballPickup(where);
    }
    if (type == HEALTH_PICKUP_TYPE) {
        return new HealthPickup(where);
    }
    // ADD_FAILURE fails the test but lets it go on, so the caller receives null.
    ADD_FAILURE() << "no game object is made by the name " << type;
    return nullptr;
}

std::string spriteFileText(const std::vector<std::string>& rows, const std::string& color) {
    // The width is taken from the first row and is 0 when there are no rows.
    const size_t width = rows.empty() ? 0 : rows.front().size();
    // For two rows of three characters, the header reads frames 1, width 3, height 2 and the
    // color. The body then lists the rows and closes with "end".
    std::string text = "<HEADER>\nframes 1\nwidth " + std::to_string(width) + "\nheight " +
                       std::to_string(rows.size()) + "\ncolor " + color + "\n</HEADER>\n<BODY>\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text + "end\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
}
