#include "engine/display/drawBox.h"

#include <algorithm>

#include "engine/text/textCells.h"

namespace gv {

namespace {

// The pieces of a frame: horizontal, vertical, then the corners clockwise from the upper left.
struct BoxPieces {
    char32_t horizontal;
    char32_t vertical;
    char32_t upperLeft;
    char32_t upperRight;
    char32_t lowerRight;
    char32_t lowerLeft;
};

BoxPieces piecesOf(BoxLines lines) {
    switch (lines) {
    case BoxLines::DOUBLE:
        return {U'\u2550', U'\u2551', U'\u2554', U'\u2557', U'\u255D', U'\u255A'};
    case BoxLines::HEAVY:
        return {U'\u2501', U'\u2503', U'\u250F', U'\u2513', U'\u251B', U'\u2517'};
    case BoxLines::SINGLE:
    default:
        return {U'\u2500', U'\u2502', U'\u250C', U'\u2510', U'\u2518', U'\u2514'};
    }
}

// The top edge between the corners: a line cell, the title between spaces (cut to fit), and line
// to the end, at least one cell of it, so the title reads as set in the frame.
std::u32string topEdge(const std::string& title, int inside, char32_t line) {
    std::u32string edge(static_cast<std::size_t>(inside), line);
    const int room = inside - 4;
    if (title.empty() || room < 1) {
        return edge;
    }
    std::u32string cells = textCells(title).cells;
    cells.resize(std::min(cells.size(), static_cast<std::size_t>(room)));
    edge[1] = U' ';
    edge.replace(2, cells.size(), cells);
    edge[2 + cells.size()] = U' ';
    return edge;
}

} // namespace

int drawBox(Vector corner, int width, int height, BoxLines lines, sf::Color color, const std::string& title,
            sf::Color background) {
    if (width < 2 || height < 2) {
        return 0;
    }
    DisplayManager& display = DisplayManager::getInstance();
    const BoxPieces pieces = piecesOf(lines);
    const float left = corner.getX();
    const float top = corner.getY();
    const float right = left + static_cast<float>(width - 1);
    const float bottom = top + static_cast<float>(height - 1);
    int failed = 0;
    auto draw = [&](float x, float y, char32_t piece) {
        failed |= display.drawCharacter(Vector(x, y), piece, color, background);
    };
    draw(left, top, pieces.upperLeft);
    draw(right, top, pieces.upperRight);
    draw(right, bottom, pieces.lowerRight);
    draw(left, bottom, pieces.lowerLeft);
    const std::u32string edge = topEdge(title, width - 2, pieces.horizontal);
    for (int i = 1; i < width - 1; i++) {
        draw(left + static_cast<float>(i), top, edge[static_cast<std::size_t>(i - 1)]);
        draw(left + static_cast<float>(i), bottom, pieces.horizontal);
    }
    for (int i = 1; i < height - 1; i++) {
        draw(left, top + static_cast<float>(i), pieces.vertical);
        draw(right, top + static_cast<float>(i), pieces.vertical);
    }
    return failed ? -1 : 0;
}

} // namespace gv
