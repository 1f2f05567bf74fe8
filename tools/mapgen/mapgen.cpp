// Writes the dungeon map sprite: 256 by 96 cells of rooms and corridors carved out of rock.
//
// Every non-blank cell of the map is a wall to the game's wall test, so floors are blanks, the
// rock next to a floor becomes wall, deeper rock stays blank (out of reach behind the walls), and
// decoration inside rooms (pillars, benches, pools, treasure) is made of obstacles.
//
// The rooms are laid out around the game's fixed placements. An enemy turns when a wall lies
// ahead of its box but walks on for up to three steps first, so only some wall positions stop it
// cleanly: for the goblins, all starting on columns 3k, a left-hand end wall stands on a column
// 3k + 2 and a right-hand one on 3k; the top wall of a vertical patrol stands on the start row + 2
// modulo 3 (goblins) or + 1 (the dragon). tools/mapgen/mapcheck.cpp simulates every patrol and
// verifies all of this, with the pickups and reachability on foot.
//
// Build and run from the repository root:
//   g++ -std=c++17 -O2 -Wall -Wextra -o /tmp/mapgen tools/mapgen/mapgen.cpp
//   /tmp/mapgen data/Sprites/map-final.txt
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 256;
constexpr int HEIGHT = 96;
constexpr char WALL = '#';
constexpr char TORCH = '*';
constexpr int TORCH_SPACING = 12;

// Inclusive rectangle of cells.
struct Rect {
    int left, top, right, bottom;
};

enum class Cell { Rock, Floor };

class Dungeon {
public:
    Dungeon() : cells_(WIDTH * HEIGHT, Cell::Rock), art_(HEIGHT, std::string(WIDTH, ' ')) {}

    void carve(const Rect &area) {
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x)
                cells_[index(x, y)] = Cell::Floor;
    }

    // Rock that touches a floor, sideways or diagonally, becomes wall; so does the outer ring.
    void buildWalls() {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (isEdge(x, y) || (cells_[index(x, y)] == Cell::Rock && touchesFloor(x, y)))
                    art_[y][x] = WALL;
    }

    // Torches hang on walls that have floor right below them, at a fixed spacing.
    void hangTorches() {
        for (int y = 1; y < HEIGHT - 1; ++y)
            for (int x = 1; x < WIDTH - 1; ++x)
                if (x % TORCH_SPACING == 0 && art_[y][x] == WALL && isFloor(x, y + 1) &&
                    isFloor(x - 1, y + 1) && isFloor(x + 1, y + 1))
                    art_[y][x] = TORCH;
    }

    // Places obstacle art row by row from (left, top); blanks in the art leave the floor as it is.
    void place(int left, int top, const std::vector<std::string> &rows) {
        for (size_t dy = 0; dy < rows.size(); ++dy)
            for (size_t dx = 0; dx < rows[dy].size(); ++dx)
                if (rows[dy][dx] != ' ')
                    art_[top + dy][left + dx] = rows[dy][dx];
    }

    // The same art repeated every `spacing` columns, `count` times.
    void placeRow(int left, int top, int spacing, int count, const std::vector<std::string> &rows) {
        for (int i = 0; i < count; ++i)
            place(left + i * spacing, top, rows);
    }

    bool write(const std::string &path) const {
        std::ofstream out(path, std::ios::binary);
        out << "<HEADER>\n"
            << "frames 1\n"
            << "width " << WIDTH << "\n"
            << "height " << HEIGHT << "\n"
            << "color white\n"
            << "slowdown 1\n"
            << "</HEADER>\n"
            << "<BODY>\n";
        for (const std::string &row : art_)
            out << row << "\n";
        out << "end\n"
            << "</BODY>\n"
            << "<FOOTER>\n"
            << "version 1\n"
            << "</FOOTER>\n";
        return static_cast<bool>(out);
    }

private:
    static size_t index(int x, int y) { return static_cast<size_t>(x + y * WIDTH); }
    static bool isEdge(int x, int y) { return x == 0 || y == 0 || x == WIDTH - 1 || y == HEIGHT - 1; }

    bool isFloor(int x, int y) const {
        return x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT && cells_[index(x, y)] == Cell::Floor;
    }

    bool touchesFloor(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isFloor(x + dx, y + dy))
                    return true;
        return false;
    }

    std::vector<Cell> cells_;
    std::vector<std::string> art_;
};

// Rooms, named for what happens in them. Comments give the patrols each room's walls must stop.
const Rect ROOMS[] = {
    {3, 74, 40, 93},    // entrance hall: the hero starts here
    {6, 61, 48, 72},    // guard room: goblin 15 walks between its top and bottom walls
    {54, 53, 92, 70},   // shrine: goblin 16, vertical
    {60, 86, 110, 93},  // crypt: goblin 14 walks its full width
    {111, 50, 158, 68}, // great hall: goblins 10, 11 and 12 on three lanes
    {99, 72, 140, 80},  // barracks: goblin 9
    {143, 78, 175, 92}, // storeroom
    {90, 34, 128, 44},  // armoury: goblin 5
    {120, 5, 150, 15},  // vault
    {122, 17, 150, 31}, // vault guard room: goblin 3, vertical, below the vault
    {156, 13, 160, 48}, // shaft: goblin 2 fills it, vertical
    {177, 42, 209, 50}, // colonnade: goblins 6 and 7 on two lanes
    {195, 20, 236, 28}, // east barracks: goblin 4
    {214, 11, 246, 17}, // treasury
    {213, 2, 251, 8},   // north gallery: goblin 1
    {211, 32, 250, 62}, // dragon's lair: the dragon walks the column x 214-224
    {214, 64, 246, 68}, // hoard
    {213, 70, 251, 77}, // lower hall: goblin 8
    {201, 80, 251, 92}, // south-east chamber: goblin 13
    {4, 3, 44, 18},     // library
    {52, 6, 96, 26},    // cistern
    {6, 26, 46, 50},    // cells
    {166, 3, 205, 15},  // chapel
};

// Corridors and doorways. None opens a wall on the rows or columns a patrol uses for turning.
const Rect PASSAGES[] = {
    {32, 73, 36, 73},   // entrance hall - guard room
    {49, 63, 53, 67},   // guard room - shrine
    {41, 86, 59, 88},   // entrance hall - crypt
    {93, 66, 110, 68},  // shrine - great hall
    {100, 81, 104, 85}, // crypt - barracks
    {125, 69, 129, 71}, // great hall - barracks
    {141, 78, 142, 80}, // barracks - storeroom
    {113, 45, 117, 49}, // armoury - great hall
    {122, 32, 126, 33}, // vault guard room - armoury
    {142, 16, 146, 16}, // vault - vault guard room
    {151, 20, 155, 23}, // vault guard room - shaft
    {161, 45, 176, 47}, // shaft - colonnade
    {197, 29, 201, 41}, // colonnade - east barracks
    {220, 18, 224, 19}, // east barracks - treasury
    {216, 9, 220, 10},  // treasury - north gallery
    {230, 29, 234, 31}, // east barracks - dragon's lair
    {240, 63, 244, 63}, // dragon's lair - hoard
    {242, 69, 246, 69}, // hoard - lower hall
    {215, 78, 219, 79}, // lower hall - south-east chamber
    {176, 88, 200, 90}, // storeroom - south-east chamber
    {45, 10, 51, 12},   // library - cistern
    {36, 19, 40, 25},   // library - cells
    {36, 51, 40, 60},   // cells - guard room
    {91, 27, 95, 33},   // cistern - armoury
    {161, 13, 165, 15}, // shaft - chapel
    {196, 16, 200, 19}, // chapel - east barracks
};

void furnish(Dungeon &dungeon) {
    // Entrance hall: four pillars.
    for (int x : {10, 30})
        for (int y : {78, 90})
            dungeon.place(x, y, {"O"});
    // Shrine: an altar between two braziers.
    dungeon.place(57, 54, {"(_)  /^^^\\  (_)", "     |[+]|     "});
    // Crypt: three sarcophagi.
    dungeon.placeRow(66, 87, 10, 3, {"[===]"});
    // Great hall: two rows of pillars between the goblins' lanes.
    dungeon.placeRow(118, 57, 8, 5, {"O"});
    dungeon.placeRow(122, 61, 8, 5, {"O"});
    // Vault and treasury: heaps of gold in the corners.
    dungeon.place(121, 5, {"$$$", "$$"});
    dungeon.place(147, 5, {"$$$", " $$"});
    dungeon.place(214, 15, {"$", "$$", "$$$"});
    dungeon.place(244, 11, {"$$$", "  $"});
    // Colonnade: pillars on the row between the two lanes.
    dungeon.placeRow(181, 46, 8, 4, {"O"});
    // Dragon's lair: pools of lava and a bone heap, clear of the dragon's column.
    dungeon.place(236, 38, {" ~~~~~~ ", "~~~~~~~~", " ~~~~~~ "});
    dungeon.place(238, 52, {"  ~~~~~", "~~~~~~~~", "~~~~~~ "});
    dungeon.place(247, 33, {"%%%", " %%"});
    // South-east chamber: an idol, where goblin 13 turns back before the pickups behind it.
    dungeon.place(237, 82, {"/\\", "()", "[]"});
    // Library: shelves.
    dungeon.placeRow(8, 6, 18, 2,
                     {"==============", "", "", "", "==============", "", "", "", "=============="});
    // Cistern: a pool with a well in the middle.
    dungeon.place(
        62, 12,
        {"  ~~~~~~~~~~~~  ", " ~~~~~~~~~~~~~~ ", "~~~~~~(  )~~~~~~", " ~~~~~~~~~~~~~~ ", "  ~~~~~~~~~~~~  "});
    // Cells: three locked cells along the north wall.
    dungeon.placeRow(14, 26, 8, 3, {"|", "|", "|", "|", "|", "|", "|", "|"});
    dungeon.place(6, 34, {"===+========+=======+===="});
    // Guard room: a table with two stools.
    dungeon.place(30, 66, {"o[__]o"});
    // Barracks, both of them: bunks along the walls, off the goblins' lanes.
    dungeon.placeRow(105, 73, 6, 3, {"[==]"});
    dungeon.placeRow(107, 79, 6, 3, {"[==]"});
    dungeon.placeRow(205, 27, 6, 4, {"[==]"});
    // Storeroom: crates.
    dungeon.place(153, 80, {"[X]"});
    dungeon.place(165, 80, {"[X][X]"});
    dungeon.place(149, 91, {"[X][X]"});
    dungeon.place(162, 91, {"[X]"});
    // Armoury: a spear rack.
    dungeon.place(101, 34, {"| | | | |", "========="});
    // Hoard: gold heaped in the far corner.
    dungeon.place(214, 66, {"$", "$$", "$$$"});
    // Lower hall: pillars below the goblin's lane.
    dungeon.placeRow(224, 76, 8, 2, {"O"});
    // Chapel: altar and pews.
    dungeon.place(183, 4, {"_/^\\_", "|_+_|"});
    dungeon.placeRow(172, 8, 16, 2, {"==========", "", "=========="});
}

} // namespace

int main(int argc, char **argv) {
    const std::string path = argc > 1 ? argv[1] : "data/Sprites/map-final.txt";
    Dungeon dungeon;
    for (const Rect &room : ROOMS)
        dungeon.carve(room);
    for (const Rect &passage : PASSAGES)
        dungeon.carve(passage);
    dungeon.buildWalls();
    dungeon.hangTorches();
    furnish(dungeon);
    if (!dungeon.write(path)) {
        std::fprintf(stderr, "mapgen: cannot write '%s'\n", path.c_str());
        return 1;
    }
    return 0;
}
