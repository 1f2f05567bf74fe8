#pragma once

#include <SFML/Graphics/Image.hpp>

namespace sf {
class Font;
class RenderWindow;
class Shape;
} // namespace sf

namespace gv {

// What a back end that shows the grid in a window of pixels offers besides the seam every back end
// has (DisplayBackend): drawing in pixels, and the window itself for whoever draws into it
// directly. Back ends without a window do not implement it; the display manager answers for them.
class PixelWindow {
public:
    virtual ~PixelWindow() = default;

    // Submits the characters collected so far, before drawing into the window directly.
    virtual void flushCharacters() = 0;
    // Draws an SFML shape (in the configured pixels) over what was drawn so far. Returns 0, or -1
    // when nothing was drawn.
    virtual int drawPixelShape(const sf::Shape& shape) = 0;
    // The window, or null when not open. Whoever has it may draw into it or show it.
    virtual sf::RenderWindow* getRenderWindow() = 0;
    // The picture drawn so far in this frame, as presenting will show it.
    virtual sf::Image capturePicture() = 0;
    // The font the characters are drawn with.
    virtual const sf::Font* getFont() const = 0;
};

} // namespace gv
