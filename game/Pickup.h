#pragma once

#include <string>

#include "engine/display/Color.h"
#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// Something the hero takes by walking into it: lies still as one coloured character and
// removes itself when the hero touches it. The hero decides what taking it gives.
class Pickup : public gv::Object {
public:
    // Removes itself when the hero touches it.
    int eventHandler(const gv::Event* event) override;
    // Draws its character in its colour. Gives the display's result.
    int draw() override;

protected:
    Pickup(gv::Vector position, std::string type, char symbol, gv::Color color);

private:
    char symbol_;
    gv::Color color_;
};
