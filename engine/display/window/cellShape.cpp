#include "engine/display/window/cellShape.h"

#include <algorithm>
#include <cmath>

namespace gv {

namespace {

constexpr char32_t FIRST_LINE = 0x2500;
constexpr char32_t LAST_LINE = 0x257F;
constexpr char32_t FIRST_BLOCK = 0x2580;
constexpr char32_t LAST_BLOCK = 0x259F;

enum Weight { NONE, LIGHT, HEAVY, DOUBLE };
enum Side { UP, RIGHT, DOWN, LEFT };

// The arms of U+2500 to U+257F, one weight digit per side in the order up, right, down, left. The
// dashed lines and the diagonals (empty) are left to the font; the rounded corners are square.
const char* const LINE_ARMS[LAST_LINE - FIRST_LINE + 1] = {
    "0101", "0202", "1010", "2020", "",     "",     "",     "",     "",     "",     "",     "",     "0110",
    "0210", "0120", "0220", "0011", "0012", "0021", "0022", "1100", "1200", "2100", "2200", "1001", "1002",
    "2001", "2002", "1110", "1210", "2110", "1120", "2120", "2210", "1220", "2220", "1011", "1012", "2011",
    "1021", "2021", "2012", "1022", "2022", "0111", "0112", "0211", "0212", "0121", "0122", "0221", "0222",
    "1101", "1102", "1201", "1202", "2101", "2102", "2201", "2202", "1111", "1112", "1211", "1212", "2111",
    "1121", "2121", "2112", "2211", "1122", "1221", "2212", "1222", "2122", "2221", "2222", "",     "",
    "",     "",     "0303", "3030", "0310", "0130", "0330", "0013", "0031", "0033", "1300", "3100", "3300",
    "1003", "3001", "3003", "1310", "3130", "3330", "1013", "3031", "3033", "0313", "0131", "0333", "1303",
    "3101", "3303", "1313", "3131", "3333", "0110", "0011", "1001", "1100", "",     "",     "",     "0001",
    "1000", "0100", "0010", "0002", "2000", "0200", "0020", "0201", "1020", "0102", "2010",
};

// A block element as a share of the cell: left, top, right, bottom, and its coverage.
struct BlockPart {
    float left, top, right, bottom;
    sf::Uint8 coverage;
};

// Quadrants of U+2596 to U+259F, one bit each: upper left 1, upper right 2, lower left 4, lower right 8.
const int QUADRANTS[] = {4, 8, 1, 13, 9, 7, 11, 2, 6, 14};

std::vector<BlockPart> blockParts(char32_t character) {
    constexpr float EIGHTH = 1.0f / 8.0f;
    if (character == 0x2580) {
        return {{0.0f, 0.0f, 1.0f, 0.5f, 255}};
    }
    if (character <= 0x2588) { // lower eighths, up to the full block
        return {{0.0f, 1.0f - static_cast<float>(character - 0x2580) * EIGHTH, 1.0f, 1.0f, 255}};
    }
    if (character <= 0x258F) { // left eighths, from seven down to one
        return {{0.0f, 0.0f, static_cast<float>(0x2590 - character) * EIGHTH, 1.0f, 255}};
    }
    switch (character) {
    case 0x2590:
        return {{0.5f, 0.0f, 1.0f, 1.0f, 255}};
    case 0x2591:
        return {{0.0f, 0.0f, 1.0f, 1.0f, 64}};
    case 0x2592:
        return {{0.0f, 0.0f, 1.0f, 1.0f, 128}};
    case 0x2593:
        return {{0.0f, 0.0f, 1.0f, 1.0f, 191}};
    case 0x2594:
        return {{0.0f, 0.0f, 1.0f, EIGHTH, 255}};
    case 0x2595:
        return {{1.0f - EIGHTH, 0.0f, 1.0f, 1.0f, 255}};
    default:
        break;
    }
    std::vector<BlockPart> parts;
    const int quadrants = QUADRANTS[character - 0x2596];
    for (int quadrant = 0; quadrant < 4; quadrant++) {
        if (quadrants & (1 << quadrant)) {
            const float left = (quadrant % 2) * 0.5f;
            const float top = (quadrant / 2) * 0.5f;
            parts.push_back({left, top, left + 0.5f, top + 0.5f, 255});
        }
    }
    return parts;
}

// Draws the lines of one box drawing character: each arm runs from its side of the cell to the
// centre, and how far past the centre depends on the arms beside it, so that corners, tees and
// crosses close without a gap.
class LineDrawing {
public:
    LineDrawing(const char* arms, sf::Vector2f cellSize)
        : size_(cellSize), centre_(cellSize / 2.0f),
          // A light line is an eighth of the smaller side, in whole pixels.
          thin_(std::max(1.0f, std::round(std::min(cellSize.x, cellSize.y) / 8.0f))) {
        for (int side = 0; side < 4; side++) {
            arms_[side] = static_cast<Weight>(arms[side] - '0');
        }
    }

    std::vector<CellPiece> draw() {
        for (int side = 0; side < 4; side++) {
            if (arms_[side] == DOUBLE) {
                drawDoubleArm(static_cast<Side>(side));
            } else if (arms_[side] != NONE) {
                drawArm(static_cast<Side>(side));
            }
        }
        return pieces_;
    }

private:
    static bool isVertical(Side side) { return side == UP || side == DOWN; }
    static Side opposite(Side side) { return static_cast<Side>((side + 2) % 4); }
    // The arms across `side`'s line: left and right of a vertical one, above and below a horizontal one.
    static Side before(Side side) { return isVertical(side) ? LEFT : UP; }
    static Side after(Side side) { return isVertical(side) ? RIGHT : DOWN; }

    float thickness(Weight weight) const {
        return weight == NONE ? 0.0f : weight == HEAVY ? 2.0f * thin_ : thin_;
    }
    // How far apart a double line's two strokes run, centre to centre.
    float doubleOffset() const { return thin_; }

    // A single or heavy line's arm.
    void drawArm(Side side) {
        const Weight across[] = {arms_[before(side)], arms_[after(side)]};
        const bool acrossDouble = across[0] == DOUBLE || across[1] == DOUBLE;
        float past = 0.0f;
        if (acrossDouble && arms_[opposite(side)] == NONE) {
            // To the near stroke of a double line going on both ways, else to its far one.
            const bool through = across[0] != NONE && across[1] != NONE;
            past = through ? thin_ / 2.0f - doubleOffset() : doubleOffset() + thin_ / 2.0f;
        } else if (!acrossDouble) {
            past = std::max(thickness(across[0]), thickness(across[1])) / 2.0f;
        }
        addStroke(side, 0.0f, thickness(arms_[side]), past);
    }

    // The two strokes of a double line's arm, each closing its own corner.
    void drawDoubleArm(Side side) {
        const float offset = doubleOffset();
        for (const Side strokeSide : {before(side), after(side)}) {
            const Side otherSide = strokeSide == before(side) ? after(side) : before(side);
            float past = 0.0f;
            if (arms_[strokeSide] == DOUBLE) {
                past = thin_ / 2.0f - offset; // the inner corner
            } else if (arms_[opposite(side)] != NONE) {
                past = 0.0f; // goes on through the centre
            } else if (arms_[otherSide] == DOUBLE) {
                past = offset + thin_ / 2.0f; // the outer corner
            } else if (arms_[strokeSide] != NONE || arms_[otherSide] != NONE) {
                past = thin_ / 2.0f; // onto a single line across
            }
            addStroke(side, strokeSide == before(side) ? -offset : offset, thin_, past);
        }
    }

    // A stroke from `side`'s edge to `past` beyond the centre, `shift` from the centre line across
    // it and `width` wide.
    void addStroke(Side side, float shift, float width, float past) {
        const bool vertical = isVertical(side);
        const float centreAlong = vertical ? centre_.y : centre_.x;
        const float length = vertical ? size_.y : size_.x;
        const bool towardsEnd = side == DOWN || side == RIGHT;
        const float from = towardsEnd ? centreAlong - past : 0.0f;
        const float to = towardsEnd ? length : centreAlong + past;
        const float middle = (vertical ? centre_.x : centre_.y) + shift;
        const float low = middle - width / 2.0f;
        const float high = middle + width / 2.0f;
        pieces_.push_back(vertical ? CellPiece{low, from, high, to, 255}
                                   : CellPiece{from, low, to, high, 255});
    }

    sf::Vector2f size_;
    sf::Vector2f centre_;
    float thin_;
    Weight arms_[4] = {};
    std::vector<CellPiece> pieces_;
};

} // namespace

std::vector<CellPiece> cellShape(char32_t character, sf::Vector2f cellSize) {
    if (character >= FIRST_LINE && character <= LAST_LINE) {
        const char* arms = LINE_ARMS[character - FIRST_LINE];
        return *arms ? LineDrawing(arms, cellSize).draw() : std::vector<CellPiece>{};
    }
    if (character < FIRST_BLOCK || character > LAST_BLOCK) {
        return {};
    }
    std::vector<CellPiece> pieces;
    for (const BlockPart& part : blockParts(character)) {
        pieces.push_back({part.left * cellSize.x, part.top * cellSize.y, part.right * cellSize.x,
                          part.bottom * cellSize.y, part.coverage});
    }
    return pieces;
}

} // namespace gv
