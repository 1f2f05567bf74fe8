#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Keyboard.h"
#include "engine/display/Mouse.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/Vector.h"
#include "engine/world/WorldManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFile.h"

// Runs the real engine headless in this process with the game's world of 256 by 96 cells.
// Frames are driven one at a time in the game loop's order (input, step event, world update)
// without drawing, so that a test decides exactly what happens in each frame.
class GameWorld : public gvtest::GameRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a map sprite of `rows` (all of one width) under the map's label. Call it before
    // loadResources so that it is the one found.
    void useMap(const std::vector<std::string>& rows);
    // Open floor of `width` by `height` cells inside a ring of wall, with `walls` (column, row)
    // added as wall cells.
    static std::vector<std::string> ringMap(int width, int height,
                                            const std::vector<std::pair<int, int>>& walls = {});

    // Stops the engine before the test ends, as the program does after its loop.
    void shutDown();

    // One frame: the input, then the step event, then the world's update.
    void frame();
    void frames(int count);
    // Delivers keyboard and mouse events as the input manager does.
    static void key(gv::Keyboard::KeyCode key, gv::Keyboard::KeyAction action);
    static void mouse(gv::Mouse::MouseAction action, gv::Mouse::MouseButton button, gv::Vector viewPosition);
    static void click(gv::Vector viewPosition);

    // Every object of class T in the world, inactive ones included, in filing order.
    template <class T> static std::vector<T*> all() {
        std::vector<T*> found;
        const gv::ObjectList objects = gv::WorldManager::getInstance().getAllObjects(true);
        for (gv::ObjectListIterator it(&objects); !it.isDone(); it.next()) {
            if (T* object = dynamic_cast<T*>(it.currentObject())) {
                found.push_back(object);
            }
        }
        return found;
    }
    // The one object of class T, or null (with a failure) when there is not exactly one.
    template <class T> static T* only() {
        const std::vector<T*> found = all<T>();
        if (found.size() != 1) {
            ADD_FAILURE() << "expected exactly one object of the class, found " << found.size();
            return nullptr;
        }
        return found.front();
    }
    // How many objects in the world have the type name.
    static int countType(const std::string& type);

    // How many log lines are exactly `line` (the log is written here without time or frame prefixes).
    int countLogLines(const std::string& line) const;
    // The labels of the sounds that were found and played from log line `firstLine` on, in order.
    // Needs log level 5, at which the look-ups and plays are written.
    std::vector<std::string> soundsPlayedSince(size_t firstLine) const;

    int stepCount() const { return stepCount_; }

private:
    std::vector<std::unique_ptr<gvtest::TempFile>> spriteFiles_;
    int stepCount_ = 0;
};

// A new object of the game by its type name ("Goblin", "Boss", "Bullet", "Fireball", "bulletPickup",
// "fireballPickup" or "healthPickup") at `where`, for a test to put in the hero's or a shot's way;
// the boss stands in its lair, where it is always made. Null, with a failure, for any other name.
gv::Object* makeGameObject(const std::string& type, gv::Vector where);

// The text of a one-frame sprite file with the given rows.
std::string spriteFileText(const std::vector<std::string>& rows, const std::string& color = "white");
