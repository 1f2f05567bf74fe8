/*
 * Shared support for world tests: a fixture that starts the WorldManager singleton before each
 * test and shuts it down after, helpers that read an ObjectList through its iterator, and a probe
 * object that records what it handles and runs hooks a test installs. Tests place probes in the
 * started world, drive it, then inspect the probe's log.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventCollision.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"

namespace worldtest {

inline std::vector<gv::Object*> contents(const gv::ObjectList& list) {
    std::vector<gv::Object*> objects;
    gv::ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next()) {
        objects.push_back(it.currentObject());
    }
    return objects;
}

// Compares pointers, so an object listed twice gives 2 and an absent one gives 0.
inline int occurrences(const gv::ObjectList& list, const gv::Object* object) {
    int count = 0;
    for (const gv::Object* listed : contents(list)) {
        count += listed == object;
    }
    return count;
}

// A started world for one test; whatever the test leaves in it is deleted afterwards.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before start-up so a game-over flag left by an earlier test cannot affect this
        // one.
        gv::GameManager::getInstance().setGameOver(false);
        ASSERT_EQ(world.startUp(), 0);
    }
    void TearDown() override {
        world.shutDown();
        gv::GameManager::getInstance().setGameOver(false);
    }

    gv::WorldManager& world = gv::WorldManager::getInstance();
};

// What a probe saw of one event.
struct Received {
    std::string type;
    gv::Object* object1 = nullptr;
    gv::Object* object2 = nullptr;
};

// A game object that records what reaches it and runs optional hooks from its handler,
// destructor and drawing.
class Probe : public gv::Object {
public:
    explicit Probe(gv::Vector position = gv::Vector(), gv::Solidness solidness = gv::HARD) {
        setPosition(position);
        setSolidness(solidness);
    }
    // Runs in the destructor body, before the Object base is torn down, so the hook still sees a
    // whole probe.
    ~Probe() override {
        if (onDestroy) {
            onDestroy(*this);
        }
    }

    int eventHandler(const gv::Event* event) override {
        // The object pointers stay null unless the event is a collision.
        Received seen{event->getType()};
        if (const auto* collision = dynamic_cast<const gv::EventCollision*>(event)) {
            seen.object1 = collision->getObject1();
            seen.object2 = collision->getObject2();
        }
        received.push_back(seen);
        if (onEvent) {
            onEvent(*this, event);
        }
        // The base handler still runs after the hooks, but the probe always reports 1 whatever it
        // returns.
        gv::Object::eventHandler(event);
        return 1;
    }
    int draw() override {
        if (onDraw) {
            onDraw(*this);
        }
        return 0;
    }

    int count(const std::string& type) const {
        int found = 0;
        for (const Received& seen : received) {
            found += seen.type == type;
        }
        return found;
    }
    void clearModified() {
        // Walks every attribute index below ATTRIBUTE_COUNT, so later modified flags show only
        // what the test changed afterwards.
        for (int i = 0; i < gv::ATTRIBUTE_COUNT; i++) {
            setModified(static_cast<gv::ObjectAttribute>(i), false);
        }
    }

    std::vector<Received> received;
    std::function<void(Probe&, const gv::Event*)> onEvent;
    std::function<void(Probe&)> onDestroy;
    std::function<void(Probe&)> onDraw;
};

} // namespace worldtest
