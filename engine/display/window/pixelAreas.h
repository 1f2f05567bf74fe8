#pragma once

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace gv {

// The whole pixels around `area`, a pixel wider on each side for good measure, within a picture
// of `size`; empty (zero width or height) when nothing of it lies inside.
sf::IntRect pixelsAround(const sf::FloatRect& area, sf::Vector2u size);

// The smallest rectangle enclosing `a` and `b`.
sf::IntRect unite(const sf::IntRect& a, const sf::IntRect& b);

// Appends `area` unless it is empty.
void addArea(std::vector<sf::IntRect>& areas, const sf::IntRect& area);

// Replaces areas that touch or overlap by the rectangle enclosing them, until none touch.
void mergeTouchingAreas(std::vector<sf::IntRect>& areas);

} // namespace gv
