#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/gravlen.h"
#include "tests/support/FakeTime.h"
#include "tests/support/GameRun.h"

namespace extest {

// The folder the build made for an example: its program, configuration, sprites and font.
inline std::string exampleFolder(const std::string& name) {
    return std::string(GV_EXAMPLES_DIR) + "/" + name;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays scripted keys to the objects that listen for them, as the input manager delivers real
// ones, and ends the game after its last frame. Frames are counted from 1, the first step after
// the script was made. SPECTRAL and invisible: it takes no part in the game.
class Script : public gv::Object {
public:
    explicit Script(int lastFrame) : lastFrame_(lastFrame) {
        setType("Script");
        setSolidness(gv::SPECTRAL);
        setVisible(false);
        registerInterest(gv::STEP_EVENT);
    }

    void press(int frame, gv::Keyboard::KeyCode key) { keys_[frame].push_back({key, gv::Keyboard::Press}); }
    // Press at `frame`, Hold in the `frames` - 1 frames after it, then Release.
    void hold(int frame, gv::Keyboard::KeyCode key, int frames) {
        press(frame, key);
        for (int f = frame + 1; f < frame + frames; f++) {
            keys_[f].push_back({key, gv::Keyboard::Hold});
        }
        keys_[frame + frames].push_back({key, gv::Keyboard::Release});
    }

    // Called in every frame after the keys; returning true ends the game.
    std::function<bool(int frame)> onFrame;

    int eventHandler(const gv::Event* event) override {
        if (event->getType() != gv::STEP_EVENT) {
            return 0;
        }
        frame_++;
        for (const Key& key : keys_[frame_]) {
            gv::EventKeyboard keyboard;
            keyboard.setKey(key.code);
            keyboard.setKeyboardAction(key.action);
            gv::InputManager::getInstance().onEvent(&keyboard);
        }
        if ((onFrame && onFrame(frame_)) || frame_ >= lastFrame_) {
            gv::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    int getFrame() const { return frame_; }

private:
    struct Key {
        gv::Keyboard::KeyCode code;
        gv::Keyboard::KeyAction action;
    };

    int lastFrame_;
    int frame_ = 0;
    std::map<int, std::vector<Key>> keys_;
};

// The objects of `type` in the world.
inline std::vector<gv::Object*> objectsOfType(const std::string& type) {
    std::vector<gv::Object*> found;
    gv::ObjectList all = gv::WorldManager::getInstance().getAllObjects(true);
    for (gv::ObjectListIterator it(&all); !it.isDone(); it.next()) {
        if (it.currentObject()->getType() == type) {
            found.push_back(it.currentObject());
        }
    }
    return found;
}

// Runs an example headless, in its own folder, with its own configuration (plus `extra`
// settings, which win) on a fake clock, so frames pass without waiting.
class ExampleRun : public gvtest::GameRun {
protected:
    // False when the example's folder or the game's start-up fails. `realTime` keeps the real
    // clock, for examples that wait on something outside the process.
    bool startExample(const std::string& name, const std::string& extra = "", bool realTime = false) {
        if (chdir(exampleFolder(name).c_str()) != 0) {
            return false;
        }
        const std::string settings = "headless:true,\n" + extra + "\n" + fileText("gv-config.txt");
        return startGame(settings, 0, realTime ? nullptr : &time_) == 0;
    }

    void TearDown() override {
        gvtest::GameRun::TearDown();
        ASSERT_EQ(chdir(startFolder_.c_str()), 0);
    }

    static std::string screenRow(int y) { return gv::DisplayManager::getInstance().getCellRow(y); }
    static char cell(int x, int y) { return gv::DisplayManager::getInstance().getCellCharacter(x, y); }

private:
    static std::string currentFolder() {
        char buffer[4096];
        return getcwd(buffer, sizeof buffer) ? buffer : ".";
    }

    std::string startFolder_ = currentFolder();
    // Every clock reading moves time on a little, so that time-sliced work still ends.
    gvtest::FakeTime time_{20};
};

} // namespace extest
