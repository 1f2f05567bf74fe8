#include "examples/common/exampleWorld.h"

Wall::Wall(gv::Vector position) {
    setType("Wall");
    setPosition(position);
}

int Wall::draw() { return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '#', gv::WHITE); }

void buildWalls(const std::vector<std::string>& layout) {
    for (std::size_t y = 0; y < layout.size(); y++) {
        for (std::size_t x = 0; x < layout[y].size(); x++) {
            if (layout[y][x] == '#') {
                new Wall(gv::Vector(static_cast<float>(x), static_cast<float>(y)));
            }
        }
    }
}

void trimBox(gv::Object* object) {
    const float hair = 0.005f;
    const gv::Box box = object->getBox();
    object->setBox(gv::Box(box.getCorner() + gv::Vector(hair, hair), box.getHorizontal() - 2 * hair,
                           box.getVertical() - 2 * hair));
}

gv::Vector keyDirection(gv::Keyboard::KeyCode key) {
    switch (key) {
    case gv::Keyboard::W:
    case gv::Keyboard::Up:
        return gv::Vector(0, -1);
    case gv::Keyboard::S:
    case gv::Keyboard::Down:
        return gv::Vector(0, 1);
    case gv::Keyboard::A:
    case gv::Keyboard::Left:
        return gv::Vector(-1, 0);
    case gv::Keyboard::D:
    case gv::Keyboard::Right:
        return gv::Vector(1, 0);
    default:
        return gv::Vector(0, 0);
    }
}

namespace {

// Frames between two steps of a held key: about eight cells a second at 33 ms a frame.
const int MOVE_DELAY = 4;

} // namespace

Walker::Walker() {
    registerInterest(gv::KEYBOARD_EVENT); // delivered by the input manager
    registerInterest(gv::STEP_EVENT);     // delivered by the game manager, once a frame
}

int Walker::eventHandler(const gv::Event* event) {
    if (event->getType() == gv::STEP_EVENT) {
        if (moveCountdown_ > 0) {
            moveCountdown_--;
        }
        return 1;
    }
    if (event->getType() == gv::KEYBOARD_EVENT) {
        walk(*static_cast<const gv::EventKeyboard*>(event));
        return 1;
    }
    return gv::Object::eventHandler(event);
}

void Walker::walk(const gv::EventKeyboard& key) {
    // A key pressed and held sends Press once, then Hold in every frame until Release.
    if (key.getKeyboardAction() == gv::Keyboard::Release) {
        return;
    }
    if (key.getKey() == gv::Keyboard::Q) {
        gv::GameManager::getInstance().setGameOver();
        return;
    }
    const gv::Vector step = keyDirection(key.getKey());
    if (step == gv::Vector(0, 0) || moveCountdown_ > 0) {
        return;
    }
    moveCountdown_ = MOVE_DELAY;
    // Refused (and nothing changes) when a HARD object is in the way.
    gv::WorldManager::getInstance().moveObject(this, getPosition() + step);
}

gv::ViewObject* addCounter(const std::string& label, gv::ViewObjectLocation location, gv::Color color) {
    auto* counter = new gv::ViewObject;
    counter->setViewString(label);
    counter->setBorder(false);
    counter->setColor(color);
    counter->setLocation(location);
    return counter;
}
