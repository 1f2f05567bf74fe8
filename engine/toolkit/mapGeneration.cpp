#include "engine/toolkit/mapGeneration.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/toolkit/Random.h"

namespace gv {

namespace {

// A part of the partition: it never shrinks below MIN_PART cells across, which leaves room for
// a room of MIN_ROOM cells and a wall on every side.
constexpr int MIN_PART = 8;
constexpr int MIN_ROOM = 3;
// Caves: the share of wall cells to start with, the rounds of smoothing, and the neighbour count
// from which a cell turns to wall.
constexpr int CAVE_WALL_PERCENT = 45;
constexpr int CAVE_ROUNDS = 5;
constexpr int CAVE_WALL_NEIGHBOURS = 5;

// The map as characters, row after row; the grid follows from it.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(std::max(width, 0)), height_(std::max(height, 0)),
          text_(static_cast<std::size_t>(width_) * height_, GeneratedMap::WALL) {}

    bool isFloor(MapCell cell) const { return inside(cell) && text_[at(cell)] == GeneratedMap::FLOOR; }
    // Digs `cell` unless it lies on the outer edge.
    void dig(MapCell cell) {
        if (cell.x > 0 && cell.y > 0 && cell.x < width_ - 1 && cell.y < height_ - 1) {
            text_[at(cell)] = GeneratedMap::FLOOR;
        }
    }
    void set(MapCell cell, char character) { text_[at(cell)] = character; }
    int width() const { return width_; }
    int height() const { return height_; }

    GeneratedMap finish(std::vector<GeneratedMap::Room> rooms) {
        GeneratedMap map;
        map.grid = MapGrid(width_, height_);
        for (int y = 0; y < height_; y++) {
            for (int x = 0; x < width_; x++) {
                if (!isFloor(MapCell{x, y})) {
                    map.grid.setWall(MapCell{x, y});
                }
            }
        }
        map.frame = Frame(width_, height_, std::move(text_));
        map.rooms = std::move(rooms);
        return map;
    }

private:
    bool inside(MapCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }
    std::size_t at(MapCell cell) const { return static_cast<std::size_t>(cell.y) * width_ + cell.x; }

    int width_;
    int height_;
    std::string text_;
};

struct Part {
    int left;
    int top;
    int width;
    int height;
};

void digRoom(Canvas& canvas, const GeneratedMap::Room& room) {
    for (int y = room.corner.y; y < room.corner.y + room.height; y++) {
        for (int x = room.corner.x; x < room.corner.x + room.width; x++) {
            canvas.dig(MapCell{x, y});
        }
    }
}

// Horizontal first or vertical first, as the generator chooses.
void digCorridor(Canvas& canvas, Random& random, MapCell from, MapCell to) {
    const MapCell bend = random.chance(50) ? MapCell{to.x, from.y} : MapCell{from.x, to.y};
    for (const auto& [a, b] : {std::pair{from, bend}, std::pair{bend, to}}) {
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x++) {
            for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); y++) {
                canvas.dig(MapCell{x, y});
            }
        }
    }
}

// Fills `part` with rooms and joins them; returns the index range [first, end) of its rooms.
std::pair<std::size_t, std::size_t> partition(Canvas& canvas, Random& random, Part part,
                                              std::vector<GeneratedMap::Room>& rooms) {
    const bool canSplitAcross = part.width >= 2 * MIN_PART;
    const bool canSplitDown = part.height >= 2 * MIN_PART;
    if (canSplitAcross || canSplitDown) {
        // The longer side is cut, so that parts stay roughly square.
        const bool across = canSplitAcross && (!canSplitDown || part.width > part.height ||
                                               (part.width == part.height && random.chance(50)));
        const int length = across ? part.width : part.height;
        const int cut = random.between(MIN_PART, length - MIN_PART);
        const Part first =
            across ? Part{part.left, part.top, cut, part.height} : Part{part.left, part.top, part.width, cut};
        const Part second = across ? Part{part.left + cut, part.top, part.width - cut, part.height}
                                   : Part{part.left, part.top + cut, part.width, part.height - cut};
        const auto one = partition(canvas, random, first, rooms);
        const auto two = partition(canvas, random, second, rooms);
        const auto pick = [&](std::pair<std::size_t, std::size_t> range) {
            return rooms[range.first + random.below(static_cast<std::uint32_t>(range.second - range.first))]
                .centre();
        };
        digCorridor(canvas, random, pick(one), pick(two));
        return {one.first, two.second};
    }
    // A room with at least one wall cell between it and the part's edges.
    const int width = random.between(MIN_ROOM, std::max(MIN_ROOM, part.width - 2));
    const int height = random.between(MIN_ROOM, std::max(MIN_ROOM, part.height - 2));
    const int left = part.left + random.between(1, std::max(1, part.width - width - 1));
    const int top = part.top + random.between(1, std::max(1, part.height - height - 1));
    rooms.push_back(GeneratedMap::Room{MapCell{left, top}, width, height});
    digRoom(canvas, rooms.back());
    return {rooms.size() - 1, rooms.size()};
}

int wallNeighbours(const Canvas& canvas, MapCell cell) {
    int walls = 0;
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            if ((dx != 0 || dy != 0) && !canvas.isFloor(MapCell{cell.x + dx, cell.y + dy})) {
                walls++;
            }
        }
    }
    return walls;
}

void smoothCaves(Canvas& canvas) {
    Canvas next = canvas;
    for (int y = 1; y < canvas.height() - 1; y++) {
        for (int x = 1; x < canvas.width() - 1; x++) {
            const MapCell cell{x, y};
            next.set(cell, wallNeighbours(canvas, cell) >= CAVE_WALL_NEIGHBOURS ? GeneratedMap::WALL
                                                                                : GeneratedMap::FLOOR);
        }
    }
    canvas = std::move(next);
}

// Labels each cave (cells joined side by side: a diagonal step needs a walkable cell beside it,
// so diagonal neighbours alone never join two caves) and fills all but the largest.
void keepLargestCave(Canvas& canvas) {
    const int width = canvas.width();
    std::vector<int> label(static_cast<std::size_t>(width) * canvas.height(), -1);
    std::vector<std::size_t> sizes;
    std::vector<MapCell> stack;
    for (int y = 0; y < canvas.height(); y++) {
        for (int x = 0; x < width; x++) {
            if (!canvas.isFloor(MapCell{x, y}) || label[static_cast<std::size_t>(y) * width + x] >= 0) {
                continue;
            }
            const int cave = static_cast<int>(sizes.size());
            sizes.push_back(0);
            stack.push_back(MapCell{x, y});
            label[static_cast<std::size_t>(y) * width + x] = cave;
            while (!stack.empty()) {
                const MapCell cell = stack.back();
                stack.pop_back();
                sizes.back()++;
                for (const MapCell next : {MapCell{cell.x - 1, cell.y}, MapCell{cell.x + 1, cell.y},
                                           MapCell{cell.x, cell.y - 1}, MapCell{cell.x, cell.y + 1}}) {
                    const std::size_t index = static_cast<std::size_t>(next.y) * width + next.x;
                    if (canvas.isFloor(next) && label[index] < 0) {
                        label[index] = cave;
                        stack.push_back(next);
                    }
                }
            }
        }
    }
    // The first of equally large caves, so the choice does not depend on anything but the map.
    const auto largest = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (int y = 0; y < canvas.height(); y++) {
        for (int x = 0; x < width; x++) {
            const int cave = label[static_cast<std::size_t>(y) * width + x];
            if (cave >= 0 && cave != largest) {
                canvas.set(MapCell{x, y}, GeneratedMap::WALL);
            }
        }
    }
}

} // namespace

GeneratedMap generateRooms(int width, int height, std::uint64_t seed) {
    Canvas canvas(width, height);
    std::vector<GeneratedMap::Room> rooms;
    if (canvas.width() >= MIN_ROOM + 2 && canvas.height() >= MIN_ROOM + 2) {
        Random random(seed);
        partition(canvas, random, Part{0, 0, canvas.width(), canvas.height()}, rooms);
    }
    return canvas.finish(std::move(rooms));
}

GeneratedMap generateCaves(int width, int height, std::uint64_t seed) {
    Canvas canvas(width, height);
    Random random(seed);
    for (int y = 1; y < canvas.height() - 1; y++) {
        for (int x = 1; x < canvas.width() - 1; x++) {
            if (!random.chance(CAVE_WALL_PERCENT)) {
                canvas.dig(MapCell{x, y});
            }
        }
    }
    for (int round = 0; round < CAVE_ROUNDS; round++) {
        smoothCaves(canvas);
    }
    keepLargestCave(canvas);
    return canvas.finish({});
}

std::optional<MapCell> randomFloorCell(const MapGrid& grid, Random& random) {
    std::vector<MapCell> floor;
    for (int y = 0; y < grid.getHeight(); y++) {
        for (int x = 0; x < grid.getWidth(); x++) {
            if (grid.isWalkable(MapCell{x, y})) {
                floor.push_back(MapCell{x, y});
            }
        }
    }
    if (floor.empty()) {
        return std::nullopt;
    }
    return floor[random.below(static_cast<std::uint32_t>(floor.size()))];
}

} // namespace gv
