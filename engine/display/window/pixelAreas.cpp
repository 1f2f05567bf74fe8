/*
 * Works out which whole-pixel rectangles of a picture need redrawing. A fractional area is widened
 * to the pixels around it, only non-empty rectangles are kept, and rectangles that touch or
 * overlap are folded into the rectangle enclosing them until no two touch.
 */
#include "engine/display/window/pixelAreas.h"

#include <algorithm>
#include <cmath>

namespace gv {

namespace {

// Uses <= rather than <, so rectangles that share only an edge or a corner count as touching:
// {0,0,4,4} and {4,0,4,4} touch and merge into {0,0,8,4}.
bool touches(const sf::IntRect& a, const sf::IntRect& b) {
    return a.left <= b.left + b.width && b.left <= a.left + a.width && a.top <= b.top + b.height &&
           b.top <= a.top + a.height;
}

} // namespace

sf::IntRect unite(const sf::IntRect& a, const sf::IntRect& b) {
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

sf::IntRect pixelsAround(const sf::FloatRect& area, sf::Vector2u size) {
    // Floor and ceil take in partly covered pixels, then one more pixel is added on each side. For
    // example, left 2.5 and width 3 in a 10-wide picture gives floor 2 - 1 = 1 and ceil 5.5 + 1 =
    // 7, which is width 6.
    const int left = std::max(0, static_cast<int>(std::floor(area.left)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(area.top)) - 1);
    const int right = std::min(static_cast<int>(size.x), static_cast<int>(std::ceil(area.left + area.width)) + 1);
    const int bottom =
        std::min(static_cast<int>(size.y), static_cast<int>(std::ceil(area.top + area.height)) + 1);
    // An area wholly outside the picture clamps to left >= right or top >= bottom. The zero
    // rectangle returned for it is one that addArea skips.
    if (left >= right || top >= bottom) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

void addArea(std::vector<sf::IntRect>& areas, const sf::IntRect& area) {
    if (area.width > 0 && area.height > 0) {
        areas.push_back(area);
    }
}

void mergeTouchingAreas(std::vector<sf::IntRect>& areas) {
    // A merge grows areas[i], and the grown rectangle may now touch one that was already passed,
    // so passes repeat until a pass merges nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); i++) {
            for (std::size_t j = i + 1; j < areas.size(); j++) {
                if (touches(areas[i], areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    // After the loop's increment, the scan restarts at i + 1. It must, because
                    // areas[i] has grown and the erase has shifted the later entries down.
                    j = i;
                }
            }
        }
    }
}

} // namespace gv
