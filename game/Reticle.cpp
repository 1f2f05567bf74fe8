/*
 * Puts an aiming cross at the mouse pointer. Before the first mouse move it sits at the centre of
 * the world boundary. Each move event stores the pointer's screen cell and converts it to a world
 * position. draw converts it again, so the cross stays under the pointer while the view scrolls.
 * It writes a log line on every draw.
 */
#include "game/Reticle.h"

#include "engine/core/EventMouse.h"
#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/typeNames.h"

Reticle::Reticle() {
    setType(RETICLE_TYPE);
    setSolidness(gv::SPECTRAL);
    setAltitude(gv::MAX_ALTITUDE);
    registerInterest(gv::MOUSE_EVENT);
    const gv::Box boundary = gv::WorldManager::getInstance().getBoundary();
    // For example, a 256-by-96 boundary starts the cross at (128, 48).
    setPosition(gv::Vector(boundary.getHorizontal() * 0.5f, boundary.getVertical() * 0.5f));
}

int Reticle::eventHandler(const gv::Event* event) {
    const auto* mouse = dynamic_cast<const gv::EventMouse*>(event);
    // Only Move actions count; clicks and other mouse events give 0.
    if (mouse == nullptr || mouse->getMouseAction() != gv::Mouse::Move) {
        return 0;
    }
    // Mouse positions are screen cells; the cross lives in the world like the hero it aims for.
    pointer_ = mouse->getMousePosition();
    pointerKnown_ = true;
    setPosition(gv::viewToWorld(pointer_));
    return 1;
}

int Reticle::draw() {
    gv::LogManager::getInstance().writeLog("DRAWING THE RETICLE");
    // Redone on every draw because the view may have moved since the last mouse event, even when
    // the mouse has not.
    if (pointerKnown_) {
        setPosition(gv::viewToWorld(pointer_));
    }
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '+', gv::RED);
}
