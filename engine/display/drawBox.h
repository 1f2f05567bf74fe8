#pragma once

#include <string>

#include <SFML/Graphics/Color.hpp>

#include "engine/display/DisplayManager.h"
#include "engine/world/Vector.h"

namespace gv {

// The line drawing a box's frame is made of.
enum class BoxLines {
    SINGLE, // ┌─┐ │ └─┘
    DOUBLE, // ╔═╗ ║ ╚═╝
    HEAVY,  // ┏━┓ ┃ ┗━┛
};

// Draws the frame of a box `width` x `height` cells (the frame included) with its upper-left
// corner at world position `corner`, through DisplayManager::drawCharacter. `title`, if any, sits
// in the top edge between spaces ("╔═ Grüße ═══╗"), cut to fit. The inside is left as
// it is; the frame keeps the cells' backgrounds unless `background` is given. A box narrower or
// shorter than 2 cells draws nothing. Returns 0, or -1 when something could not be drawn.
int drawBox(Vector corner, int width, int height, BoxLines lines, sf::Color color,
            const std::string& title = "", sf::Color background = NO_BACKGROUND);

} // namespace gv
