/*
 * Tests the event-dispatch base Manager through a subclass that rejects one event type, with
 * Listener objects that record each event type they receive. registerInterest files an object
 * under an event type. onEvent hands the event to each active object filed under its type and
 * returns how many were called. unregisterInterest removes one filing. The fixture starts the
 * world before each test and shuts it down after, because objects are filed there. The tests pin
 * down what happens when a handler changes the registrations during a delivery, on duplicate
 * filings, and at the limit on types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventStep.h"
#include "engine/core/Manager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"

namespace {

// A manager that accepts every event type except "gv-refused".
class TestManager : public gv::Manager {
public:
    TestManager() { setType("TestManager"); }
    // Registration consults this: filing an object under "gv-refused" returns -1 and logs which
    // manager refused it.
    bool isValid(std::string eventType) const override { return eventType != "gv-refused"; }
};

// Records the events it receives; may run an action from inside its handler.
class Listener : public gv::Object {
public:
    // Always reports the event as handled. The optional action runs after the type is recorded, so
    // a listener that unregisters itself still counts this event.
    int eventHandler(const gv::Event* event) override {
        received.push_back(event->getType());
        if (onEvent) {
            onEvent(this);
        }
        return 1;
    }
    std::vector<std::string> received;
    std::function<void(Listener*)> onEvent;
};

class ManagerTest : public ::testing::Test {
protected:
    // Objects live in the world, which must be started to file them.
    void SetUp() override { gv::WorldManager::getInstance().startUp(); }
    void TearDown() override { gv::WorldManager::getInstance().shutDown(); }

    TestManager manager;
    gv::EventStep step;
};

TEST_F(ManagerTest, DeliversToActiveObjectsOnly) {
    Listener a, b, c;
    b.setActive(false);
    for (Listener* l : {&a, &b, &c}) {
        ASSERT_EQ(manager.registerInterest(l, "gv-step"), 0);
    }
    // b is inactive, so of the three registered objects only a and c are called and the count is
    // 2.
    EXPECT_EQ(manager.onEvent(&step), 2);
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_TRUE(b.received.empty());
    EXPECT_EQ(c.received.size(), 1u);
}

TEST_F(ManagerTest, UndefinedAndInvalidEventsAreNotDelivered) {
    Listener a;
    manager.registerInterest(&a, "gv-undefined");
    // a is filed under "gv-undefined", yet a default Event reaches nobody, and neither does an
    // event of the refused type.
    gv::Event undefined;
    EXPECT_EQ(manager.onEvent(&undefined), 0);
    gv::Event refused;
    refused.setType("gv-refused");
    EXPECT_EQ(manager.onEvent(&refused), 0);
    EXPECT_TRUE(a.received.empty());
}

TEST_F(ManagerTest, InvalidRegistrationIsRefusedWithAMessage) {
    gvtest::LogCapture log;
    Listener a;
    EXPECT_EQ(manager.registerInterest(&a, "gv-refused"), -1);
    EXPECT_TRUE(log.contains("Manager(TestManager)::registerInterest(): Event 'gv-refused' not valid for this Manager"));
}

TEST_F(ManagerTest, HandlerThatUnregistersFinishesTheDelivery) {
    Listener a, b;
    // a removes itself during the delivery. b, after it, still gets this event (count 2), and the
    // next delivery reaches only b (count 1).
    a.onEvent = [this](Listener* self) { manager.unregisterInterest(self, "gv-step"); };
    manager.registerInterest(&a, "gv-step");
    manager.registerInterest(&b, "gv-step");
    EXPECT_EQ(manager.onEvent(&step), 2);
    EXPECT_EQ(manager.onEvent(&step), 1);
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_EQ(b.received.size(), 2u);
}

TEST_F(ManagerTest, HandlerThatRegistersAnotherIsNotCalledInTheSameDelivery) {
    Listener a, late;
    // late is filed while a's handler runs, but it is not called in the same delivery, so the
    // count stays 1.
    a.onEvent = [this, &late](Listener*) { manager.registerInterest(&late, "gv-step"); };
    manager.registerInterest(&a, "gv-step");
    EXPECT_EQ(manager.onEvent(&step), 1);
    EXPECT_TRUE(late.received.empty());
}

TEST_F(ManagerTest, DuplicateRegistrationIsCalledTwiceAndRemovedOnce) {
    Listener a;
    // A second filing adds a second entry. Delivery calls a twice, each unregister removes one
    // entry, and a third returns -1 once none is left.
    manager.registerInterest(&a, "gv-step");
    manager.registerInterest(&a, "gv-step");
    EXPECT_EQ(manager.onEvent(&step), 2);
    EXPECT_EQ(manager.unregisterInterest(&a, "gv-step"), 0);
    EXPECT_EQ(manager.onEvent(&step), 1);
    EXPECT_EQ(manager.unregisterInterest(&a, "gv-step"), 0);
    EXPECT_EQ(manager.unregisterInterest(&a, "gv-step"), -1);
}

TEST_F(ManagerTest, EmptiedTypeLeavesTheTableAndLaterTypesMoveDown) {
    Listener a, b;
    manager.registerInterest(&a, "first");
    manager.registerInterest(&b, "second");
    // Once "first" has no objects it is dropped. "second" still delivers afterwards and "first"
    // can be filed again, so the table stays consistent after the removal.
    ASSERT_EQ(manager.unregisterInterest(&a, "first"), 0);
    EXPECT_EQ(manager.unregisterInterest(&a, "first"), -1);
    gv::Event second;
    second.setType("second");
    EXPECT_EQ(manager.onEvent(&second), 1);
    ASSERT_EQ(manager.registerInterest(&a, "first"), 0);
    gv::Event first;
    first.setType("first");
    EXPECT_EQ(manager.onEvent(&first), 1);
}

TEST_F(ManagerTest, HoldsAtMostOneHundredTypes) {
    Listener a, b;
    // Filling all MAX_EVENTS types makes a new type fail. Adding a second object to a type already
    // present still works, so the limit counts types, not objects.
    for (int i = 0; i < gv::MAX_EVENTS; i++) {
        ASSERT_EQ(manager.registerInterest(&a, "type" + std::to_string(i)), 0) << i;
    }
    EXPECT_EQ(manager.registerInterest(&a, "one-too-many"), -1);
    EXPECT_EQ(manager.registerInterest(&b, "type42"), 0);
    gv::Event e;
    e.setType("type42");
    EXPECT_EQ(manager.onEvent(&e), 2);
}

TEST_F(ManagerTest, StartAndStopWarnButProceed) {
    // The capture is given level 1 so that the start and stop warnings are recorded.
    gvtest::LogCapture log(1);
    // The fixture's manager was never started. Shutting it down only warns, and a second startUp
    // warns but still returns 0 and leaves it started.
    manager.shutDown();
    EXPECT_EQ(manager.startUp(), 0);
    EXPECT_EQ(manager.startUp(), 0);
    EXPECT_TRUE(manager.isStarted());
    manager.shutDown();
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Manager::shutDown(): Warning! TestManager not started.",
                                                     "Manager::startUp(): Warning! TestManager already started."}));
}

} // namespace
