// Box drawing and block elements drawn from the cell: which edges of the cell each character's ink
// reaches, with how many strokes (where it joins its neighbours), and that every piece lies inside
// its cell whatever the cell's shape.
#include <gtest/gtest.h>

#include "engine/display/window/cellShape.h"

namespace {

// Strokes reaching each edge of the cell.
struct EdgeStrokes {
    int up, right, down, left;
    bool operator==(const EdgeStrokes& other) const {
        return up == other.up && right == other.right && down == other.down && left == other.left;
    }
};

std::ostream& operator<<(std::ostream& out, const EdgeStrokes& strokes) {
    return out << "up " << strokes.up << ", right " << strokes.right << ", down " << strokes.down << ", left "
               << strokes.left;
}

EdgeStrokes strokesAtEdges(char32_t character, sf::Vector2f cell) {
    EdgeStrokes strokes{0, 0, 0, 0};
    for (const gv::CellPiece& piece : gv::cellShape(character, cell)) {
        strokes.up += piece.top == 0.0f;
        strokes.right += piece.right == cell.x;
        strokes.down += piece.bottom == cell.y;
        strokes.left += piece.left == 0.0f;
    }
    return strokes;
}

const sf::Vector2f CELL_SIZES[] = {
    {12.8f, 32.0f}, {8.0f, 20.0f}, {10.24f, 19.2f}, {30.0f, 30.0f}, {4.0f, 6.0f}};

} // namespace

TEST(CellShapeTest, LinesReachTheEdgesTheyJoinAt) {
    struct Case {
        char32_t character;
        EdgeStrokes strokes;
    };
    const Case cases[] = {
        {U'─', {0, 1, 0, 1}}, {U'│', {1, 0, 1, 0}}, {U'┌', {0, 1, 1, 0}}, {U'┐', {0, 0, 1, 1}},
        {U'└', {1, 1, 0, 0}}, {U'┘', {1, 0, 0, 1}}, {U'┼', {1, 1, 1, 1}}, {U'┣', {1, 1, 1, 0}},
        {U'╴', {0, 0, 0, 1}}, {U'╭', {0, 1, 1, 0}}, {U'═', {0, 2, 0, 2}}, {U'╔', {0, 2, 2, 0}},
        {U'╝', {2, 0, 0, 2}}, {U'╬', {2, 2, 2, 2}}, {U'╥', {0, 1, 2, 1}}, {U'╘', {1, 2, 0, 0}},
        {U'╫', {2, 1, 2, 1}}, {U'█', {1, 1, 1, 1}}, {U'▀', {1, 1, 0, 1}}, {U'▄', {0, 1, 1, 1}},
        {U'▐', {1, 1, 1, 0}}, {U'▗', {0, 1, 1, 0}}, {U'▚', {1, 1, 1, 1}}, {U'░', {1, 1, 1, 1}},
    };
    for (const sf::Vector2f cell : CELL_SIZES) {
        for (const Case& c : cases) {
            EXPECT_EQ(strokesAtEdges(c.character, cell), c.strokes)
                << std::hex << static_cast<unsigned>(c.character) << " in " << cell.x << " x " << cell.y;
        }
    }
}

TEST(CellShapeTest, OtherCharactersAreLeftToTheFont) {
    for (const char32_t character : {U'A', U' ', U'┄', U'╌', U'╱', U'■', U'◆', U'Ω'}) {
        EXPECT_TRUE(gv::cellShape(character, {12.8f, 32.0f}).empty()) << std::hex << character;
    }
}

// Inside its cell, so that it covers nothing of a neighbour's, and never empty.
TEST(CellShapeTest, EveryPieceLiesWithinItsCell) {
    for (const sf::Vector2f cell : CELL_SIZES) {
        for (char32_t character = 0x2500; character <= 0x259F; character++) {
            for (const gv::CellPiece& piece : gv::cellShape(character, cell)) {
                EXPECT_TRUE(piece.left >= 0.0f && piece.right <= cell.x && piece.top >= 0.0f &&
                            piece.bottom <= cell.y && piece.left < piece.right && piece.top < piece.bottom)
                    << std::hex << static_cast<unsigned>(character) << " in " << cell.x << " x " << cell.y
                    << ": " << piece.left << "," << piece.top << " to " << piece.right << "," << piece.bottom;
            }
        }
    }
}
