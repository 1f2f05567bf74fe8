/*
 * Checks the box that names the equipped weapon: how a new Equipped looks, that only FireballEvent
 * and GunEvent change its text, and that its handler returns 0 for each event it is given. Events
 * go through the world manager, so they reach it the way the game's own events do.
 */
#include <gtest/gtest.h>

#include "engine/core/EventView.h"
#include "engine/world/WorldManager.h"
#include "game/Equipped.h"
#include "game/FireballEvent.h"
#include "game/GunEvent.h"
#include "tests/game/GameWorld.h"

namespace {

class EquippedTest : public GameWorld {
protected:
    // Delivering through the world manager, not by a direct handler call, tests what Equipped
    // receives in play.
    static void send(const gv::Event& event) { gv::WorldManager::getInstance().onEvent(&event); }
};

TEST_F(EquippedTest, StandsTopRightShowingTheGun) {
    const Equipped* equipped = new Equipped;
    EXPECT_EQ(equipped->getType(), "ViewObject");
    EXPECT_EQ(equipped->getViewString(), "Equipped: Gun");
    EXPECT_EQ(equipped->getLocation(), gv::TOP_RIGHT);
    EXPECT_EQ(equipped->getColor(), gv::YELLOW);
    EXPECT_TRUE(equipped->getBorder());
    EXPECT_EQ(equipped->getValue(), 0);
}

TEST_F(EquippedTest, FollowsTheWeaponEventsAndNothingElse) {
    Equipped* equipped = new Equipped;
    send(FireballEvent());
    EXPECT_EQ(equipped->getViewString(), "Equipped: Fireball");
    send(GunEvent());
    EXPECT_EQ(equipped->getViewString(), "Equipped: Gun");
    // Serializing first means that isModified below reflects only the repeated GunEvent.
    equipped->serialize("");
    send(GunEvent());
    EXPECT_FALSE(equipped->isModified(gv::VIEW_STRING)) << "the same text again changes nothing";

    // A value of 5 and a delta of -1 would change a plain view object's value; Equipped keeps 0
    // and its text.
    send(gv::EventView("Equipped: Gun", 5, true));
    send(gv::EventView("Ammo:", -1, true));
    EXPECT_EQ(equipped->getValue(), 0) << "view events are not passed on to the view object";
    EXPECT_EQ(equipped->getViewString(), "Equipped: Gun");
}

TEST_F(EquippedTest, ReportsEveryEventUnhandled) {
    Equipped* equipped = new Equipped;
    const FireballEvent fireball;
    const GunEvent gun;
    const gv::EventView view("Equipped: Gun", 1, true);
    // The weapon events change the text, yet they are still reported as not handled.
    EXPECT_EQ(equipped->eventHandler(&fireball), 0);
    EXPECT_EQ(equipped->eventHandler(&gun), 0);
    EXPECT_EQ(equipped->eventHandler(&view), 0);
}

} // namespace
