#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

namespace gv {

// Runs `draw`, which clears or draws into `texture`, with every pixel it changes confined to
// `area` of the texture's picture (rows counted from the top, as SFML draws it).
template <class Draw> void drawConfined(sf::RenderTexture& texture, const sf::IntRect& area, Draw draw) {
    texture.setActive(true);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, where SFML puts the picture's last row.
    glScissor(area.left, static_cast<GLint>(texture.getSize().y) - area.top - area.height, area.width,
              area.height);
    draw();
    glDisable(GL_SCISSOR_TEST);
}

} // namespace gv
