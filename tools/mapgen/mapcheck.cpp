// Development check of the game's data, run before the game code exists and kept as its reference.
//
// 1. Every sprite file is read the way the engine's loader reads it (tag lines, header keys,
//    frames of exact width and height each closed by "end", footer "version", a line feed after
//    every line) and held to the stricter rules our own data follows (no duplicate or unused
//    keys, printable ASCII only, nothing after the footer).
// 2. The dungeon map is checked against every placement of the game with the real sprite boxes
//    and the game's wall test: hero start, goblin and dragon patrols (simulated step by step),
//    pickups, and reachability on foot from the hero's start.
//
// Build and run from the repository root:
//   g++ -std=c++17 -O2 -Wall -Wextra -o /tmp/mapcheck tools/mapgen/mapcheck.cpp
//   /tmp/mapcheck data/Sprites
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

void fail(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::printf("FAIL: ");
    std::vprintf(format, args);
    std::printf("\n");
    va_end(args);
    ++failures;
}

// ---------------------------------------------------------------------------------------------
// Sprite files

struct SpriteFile {
    std::string path;
    bool loadable = false;
    int frames = 0;
    int width = 0;
    int height = 0;
    int slowdown = 0;
    std::string color = "default";
    char transparency = 0;
    std::vector<std::vector<std::string>> rows; // rows[frame][row]
};

const char *const COLOR_NAMES[] = {"black",   "red",  "green", "yellow", "blue",
                                   "magenta", "cyan", "white", "default"};

bool isColorName(const std::string &name) {
    return std::find(std::begin(COLOR_NAMES), std::end(COLOR_NAMES), name) != std::end(COLOR_NAMES);
}

// Splits the file into lines the way the loader's line reader sees them: a line exists only when
// a line feed ends it, and one carriage return before the line feed is dropped.
bool readLines(const std::string &path, std::vector<std::string> &lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("%s: cannot open", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (text.empty() || text.back() != '\n') {
        fail("%s: the last line has no line feed (the loader would lose it)", path.c_str());
        return false;
    }
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            fail("%s:%zu: carriage return at the line end", path.c_str(), lines.size() + 1);
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

// Reads one tagged section starting at line `next`; leaves `next` after the closing tag.
bool readSection(const std::string &path, const std::vector<std::string> &lines, size_t &next,
                 const std::string &name, std::vector<std::string> &section) {
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    if (next >= lines.size() || lines[next] != open) {
        fail("%s:%zu: expected '%s'", path.c_str(), next + 1, open.c_str());
        return false;
    }
    for (++next; next < lines.size(); ++next) {
        if (lines[next] == close) {
            ++next;
            return true;
        }
        if (lines[next].empty()) {
            fail("%s:%zu: empty line inside %s", path.c_str(), next + 1, name.c_str());
            return false;
        }
        section.push_back(lines[next]);
    }
    fail("%s: never found '%s'", path.c_str(), close.c_str());
    return false;
}

// Takes every line that begins with `key` out of `section`, as the loader does, and gives the
// text after the key and its one separator character. Our files use each key at most once, with
// a blank as separator and no blank after the value.
bool takeKey(const std::string &path, std::vector<std::string> &section, const std::string &key,
             std::string &value) {
    int found = 0;
    for (auto line = section.begin(); line != section.end();) {
        if (line->compare(0, key.size(), key) != 0) {
            ++line;
            continue;
        }
        ++found;
        if (line->size() <= key.size() + 1) {
            fail("%s: key '%s' has no value", path.c_str(), key.c_str());
        } else {
            if ((*line)[key.size()] != ' ')
                fail("%s: key '%s' is not followed by a blank", path.c_str(), key.c_str());
            value = line->substr(key.size() + 1);
            if (value.back() == ' ' || value.back() == '\t')
                fail("%s: value of '%s' ends in white space", path.c_str(), key.c_str());
        }
        line = section.erase(line);
    }
    if (found > 1)
        fail("%s: key '%s' appears %d times", path.c_str(), key.c_str(), found);
    return found > 0;
}

bool takeCount(const std::string &path, std::vector<std::string> &header, const std::string &key,
               int &count) {
    std::string value;
    if (!takeKey(path, header, key, value)) {
        fail("%s: header lacks '%s'", path.c_str(), key.c_str());
        return false;
    }
    count = std::atoi(value.c_str());
    if (count <= 0) {
        fail("%s: '%s' is %d, must be positive", path.c_str(), key.c_str(), count);
        return false;
    }
    return true;
}

bool readHeader(SpriteFile &sprite, std::vector<std::string> header) {
    const std::string &path = sprite.path;
    bool ok = takeCount(path, header, "frames", sprite.frames);
    ok = takeCount(path, header, "width", sprite.width) && ok;
    ok = takeCount(path, header, "height", sprite.height) && ok;
    std::string value;
    if (takeKey(path, header, "color", value)) {
        sprite.color = value;
        if (!isColorName(value)) {
            fail("%s: unknown colour '%s'", path.c_str(), value.c_str());
            ok = false;
        }
    }
    if (takeKey(path, header, "transparency", value))
        sprite.transparency = value[0];
    if (takeKey(path, header, "slowdown", value))
        sprite.slowdown = std::atoi(value.c_str());
    for (const std::string &line : header)
        fail("%s: unused header line '%s'", path.c_str(), line.c_str());
    return ok;
}

bool readBody(SpriteFile &sprite, const std::vector<std::string> &body, size_t bodyLine) {
    const std::string &path = sprite.path;
    size_t at = 0;
    for (int frame = 0; frame < sprite.frames; ++frame) {
        std::vector<std::string> rows;
        for (int row = 0; row < sprite.height; ++row, ++at) {
            if (at >= body.size()) {
                fail("%s: body ends inside frame %d", path.c_str(), frame + 1);
                return false;
            }
            const std::string &line = body[at];
            if (static_cast<int>(line.size()) != sprite.width) {
                fail("%s:%zu: line length is %zu (frame width is %d)", path.c_str(), bodyLine + at + 1,
                     line.size(), sprite.width);
                return false;
            }
            for (char ch : line)
                if (ch < 32 || ch > 126) {
                    fail("%s:%zu: character %d is not printable ASCII", path.c_str(), bodyLine + at + 1,
                         static_cast<unsigned char>(ch));
                    return false;
                }
            rows.push_back(line);
        }
        if (at >= body.size() || body[at] != "end") {
            fail("%s:%zu: expected 'end' after frame %d", path.c_str(), bodyLine + at + 1, frame + 1);
            return false;
        }
        ++at;
        sprite.rows.push_back(rows);
    }
    if (at != body.size()) {
        fail("%s: %zu body lines beyond the %d frames of the header", path.c_str(), body.size() - at,
             sprite.frames);
        return false;
    }
    return true;
}

SpriteFile loadSprite(const std::string &path) {
    SpriteFile sprite;
    sprite.path = path;
    std::vector<std::string> lines;
    if (!readLines(path, lines))
        return sprite;
    size_t next = 0;
    std::vector<std::string> header, body, footer;
    if (!readSection(path, lines, next, "HEADER", header) || !readHeader(sprite, header))
        return sprite;
    const size_t bodyLine = next + 1; // line number of the opening body tag
    if (!readSection(path, lines, next, "BODY", body) || !readBody(sprite, body, bodyLine))
        return sprite;
    if (!readSection(path, lines, next, "FOOTER", footer))
        return sprite;
    std::string version;
    if (!takeKey(path, footer, "version", version) || version.empty()) {
        fail("%s: footer lacks 'version'", path.c_str());
        return sprite;
    }
    for (const std::string &line : footer)
        fail("%s: unused footer line '%s'", path.c_str(), line.c_str());
    if (next != lines.size())
        fail("%s: %zu lines after '</FOOTER>' are never read", path.c_str(), lines.size() - next);
    sprite.loadable = true;
    return sprite;
}

// ---------------------------------------------------------------------------------------------
// World geometry, as the engine computes it (single precision throughout)

struct Vec {
    float x = 0;
    float y = 0;
};

struct Box {
    Vec corner;
    float horizontal = 0;
    float vertical = 0;
};

bool rangesMeet(float a, float aExtent, float b, float bExtent) {
    return (b <= a && a <= b + bExtent) || (a <= b && b <= a + aExtent);
}

bool boxesIntersect(const Box &a, const Box &b) {
    return rangesMeet(a.corner.x, a.horizontal, b.corner.x, b.horizontal) &&
           rangesMeet(a.corner.y, a.vertical, b.corner.y, b.vertical);
}

// An object's box comes from its sprite: centred on the position, as wide and high as a frame.
Box spriteBox(const SpriteFile &sprite) {
    const float w = static_cast<float>(sprite.width);
    const float h = static_cast<float>(sprite.height);
    return {{-w * 0.5f, -h * 0.5f}, w, h};
}

// Objects without a sprite (the pickups) keep the default box of just under one cell.
const Box DEFAULT_BOX = {{-0.5f, -0.5f}, 0.99f, 0.99f};

Box worldBox(const Box &box, Vec at) {
    return {{box.corner.x + at.x, box.corner.y + at.y}, box.horizontal, box.vertical};
}

Box unite(const Box &a, const Box &b) {
    const float left = std::min(a.corner.x, b.corner.x);
    const float top = std::min(a.corner.y, b.corner.y);
    const float right = std::max(a.corner.x + a.horizontal, b.corner.x + b.horizontal);
    const float bottom = std::max(a.corner.y + a.vertical, b.corner.y + b.vertical);
    return {{left, top}, right - left, bottom - top};
}

// ---------------------------------------------------------------------------------------------
// The map and its wall test

constexpr int WORLD_WIDTH = 256;
constexpr int WORLD_HEIGHT = 96;

struct Map {
    int width = 0;
    int height = 0;
    std::string cells; // frame 0, row after row

    bool inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    char at(int column, int row) const { return cells[static_cast<size_t>(column + row * width)]; }
    // Cells outside the frame count as wall here; the outer walls must keep every mover away from them.
    bool wall(int column, int row) const { return !inside(column, row) || at(column, row) != ' '; }
};

// The game's wall test: does the object's box, placed at `where`, cover a non-space cell?
// The first column comes from the truncated x plus the box corner, the first row from the floor
// of the corner plus y; the box covers (int) extent columns and rows from there.
bool overlapsMap(const Map &map, const Box &box, Vec where) {
    const int w = static_cast<int>(box.horizontal);
    const int h = static_cast<int>(box.vertical);
    const int x0 = static_cast<int>(box.corner.x + static_cast<float>(static_cast<int>(where.x)));
    const int y0 = static_cast<int>(std::floor(box.corner.y + where.y));
    for (int column = x0; column < x0 + w; ++column)
        for (int row = y0; row < y0 + h; ++row)
            if (map.wall(column, row))
                return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Placements of the game

struct Placement {
    const char *name;
    float x;
    float y;
    int patrol; // patrol code for enemies, unused otherwise
};

const Vec HERO_START = {15, 86};

const Placement GOBLINS[] = {
    {"goblin 1", 249, 6, 2},    {"goblin 2", 159, 16, -1},  {"goblin 3", 135, 20, -1},
    {"goblin 4", 210, 24, 2},   {"goblin 5", 111, 40, 2},   {"goblin 6", 186, 44, 2},
    {"goblin 7", 186, 50, -2},  {"goblin 8", 237, 74, -2},  {"goblin 9", 117, 77, 2},
    {"goblin 10", 120, 64, -2}, {"goblin 11", 135, 60, -2}, {"goblin 12", 150, 56, -2},
    {"goblin 13", 225, 84, 2},  {"goblin 14", 81, 92, -2},  {"goblin 15", 24, 64, 1},
    {"goblin 16", 78, 56, 1},
};

const Placement DRAGON = {"dragon", 220, 48, 1};

const Placement PICKUPS[] = {
    {"health pickup (225, 14)", 225, 14, 0},      {"health pickup (231, 14)", 231, 14, 0},
    {"health pickup (60, 60)", 60, 60, 0},        {"health pickup (240, 84)", 240, 84, 0},
    {"fireball pickup (147, 28)", 147, 28, 0},    {"fireball pickup (231, 66)", 231, 66, 0},
    {"fireball pickup (42, 64)", 42, 64, 0},      {"ammo pickup (135, 14)", 135, 14, 0},
    {"second ammo pickup (135, 14)", 135, 14, 0}, {"ammo pickup (222, 66)", 222, 66, 0},
    {"ammo pickup (225, 66)", 225, 66, 0},        {"ammo pickup (246, 84)", 246, 84, 0},
    {"ammo pickup (156, 84)", 156, 84, 0},        {"ammo pickup (24, 76)", 24, 76, 0},
};

// ---------------------------------------------------------------------------------------------
// Patrols

constexpr int PATROL_STEPS = 6000; // many round trips for the longest patrol line
constexpr int MOVE_SLOWDOWN = 2;

struct PatrolCode {
    int code;
    Vec probe;    // offset of the probe point from the position
    Vec velocity; // per step
};

const PatrolCode PATROL_CODES[] = {
    {-2, {2, 0}, {0.5f, 0}},
    {2, {-2, 0}, {-0.5f, 0}},
    {-1, {0, 2}, {0, 0.25f}},
    {1, {0, -1}, {0, -0.25f}},
};

const PatrolCode *findPatrolCode(int code) {
    for (const PatrolCode &entry : PATROL_CODES)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

struct Patrol {
    const Placement *who;
    Box box;   // relative to the position
    Box sweep; // every world box the mover covers during the simulation
};

// Runs the patrol of an enemy alone on the map: the step event's patrol step, then the world
// update moving the enemy by its velocity. Other objects never block it here; that its line
// meets no pickup and no other enemy is checked separately on the swept area.
Patrol simulatePatrol(const Map &map, const Placement &who, const Box &box) {
    Patrol patrol{&who, box, worldBox(box, {who.x, who.y})};
    Vec position = {who.x, who.y};
    Vec velocity;
    int code = who.patrol;
    int countdown = MOVE_SLOWDOWN;
    int turnsFromStart = 0, turnsBack = 0;
    bool covered = overlapsMap(map, box, position);
    if (covered)
        fail("%s: its box covers a wall at its start (%g, %g)", who.name, position.x, position.y);
    for (int step = 1; step <= PATROL_STEPS && !covered; ++step) {
        if (--countdown < 0) {
            countdown = MOVE_SLOWDOWN;
            const PatrolCode *entry = findPatrolCode(code);
            if (entry == nullptr) {
                fail("%s: patrol code %d makes no move", who.name, code);
                return patrol;
            }
            const Vec probe = {position.x + entry->probe.x, position.y + entry->probe.y};
            if (overlapsMap(map, box, probe)) {
                (code == who.patrol ? turnsFromStart : turnsBack)++;
                code = -code;
            } else {
                velocity = entry->velocity;
            }
        }
        position = {position.x + velocity.x, position.y + velocity.y};
        patrol.sweep = unite(patrol.sweep, worldBox(box, position));
        if (overlapsMap(map, box, position)) {
            fail("%s: at step %d its box covers a wall at (%g, %g)", who.name, step, position.x, position.y);
            covered = true;
        }
    }
    if (!covered && (turnsFromStart == 0 || turnsBack == 0))
        fail("%s: its patrol does not turn at both ends (%d and %d turns)", who.name, turnsFromStart,
             turnsBack);
    return patrol;
}

// ---------------------------------------------------------------------------------------------
// Reachability of the hero

constexpr float HERO_STEP_X = 1.0f;
constexpr float HERO_STEP_Y = 0.5f;

// Every place the hero can walk to from its start: one cell sideways or half a cell up or down
// per move, refused when its box would cover a wall or the target leaves the world's interior.
class HeroReach {
public:
    HeroReach(const Map &map, const Box &box) : map_(map), box_(box), seen_(COLUMNS * ROWS, false) {}

    void explore(Vec start) {
        std::queue<Vec> open;
        visit(start, open);
        const Vec moves[] = {{HERO_STEP_X, 0}, {-HERO_STEP_X, 0}, {0, HERO_STEP_Y}, {0, -HERO_STEP_Y}};
        while (!open.empty()) {
            const Vec from = open.front();
            open.pop();
            for (const Vec &move : moves) {
                const Vec to = {from.x + move.x, from.y + move.y};
                if (to.x > -1 && to.x < WORLD_WIDTH - 1 && to.y > -1 && to.y < WORLD_HEIGHT - 1 &&
                    !overlapsMap(map_, box_, to))
                    visit(to, open);
            }
        }
    }

    // Whether the hero's box can touch `target` from some reachable place.
    bool touches(const Box &target) const {
        for (const Vec &place : reached_)
            if (boxesIntersect(worldBox(box_, place), target))
                return true;
        return false;
    }

    size_t count() const { return reached_.size(); }

private:
    static constexpr int COLUMNS = WORLD_WIDTH;
    static constexpr int ROWS = WORLD_HEIGHT * 2; // half-cell rows

    void visit(Vec place, std::queue<Vec> &open) {
        const int index = static_cast<int>(place.x) + static_cast<int>(place.y * 2) * COLUMNS;
        if (seen_[static_cast<size_t>(index)])
            return;
        seen_[static_cast<size_t>(index)] = true;
        reached_.push_back(place);
        open.push(place);
    }

    const Map &map_;
    Box box_;
    std::vector<bool> seen_;
    std::vector<Vec> reached_;
};

// ---------------------------------------------------------------------------------------------
// The checks

struct GameSprites {
    SpriteFile map, heroIdleFire, heroIdleGun, heroWalkingFire, heroWalkingGun, goblin, dragon, gameStart,
        gameOver;
};

constexpr int VIEW_WIDTH = 80;
constexpr int VIEW_HEIGHT = 24;

// Title and banner are drawn centred on the middle of the view, one glyph per cell.
void checkFitsView(const SpriteFile &sprite) {
    const float left = VIEW_WIDTH * 0.5f - (sprite.width - 1) * 0.5f;
    const float top = VIEW_HEIGHT * 0.5f - (sprite.height - 1) * 0.5f;
    if (left < 0 || left + sprite.width > VIEW_WIDTH || top < 0 || top + sprite.height > VIEW_HEIGHT)
        fail("%s: %dx%d does not fit the %dx%d view around its centre", sprite.path.c_str(), sprite.width,
             sprite.height, VIEW_WIDTH, VIEW_HEIGHT);
    if (left != std::floor(left) || top != std::floor(top))
        fail("%s: %dx%d falls between cells when centred; use odd sizes", sprite.path.c_str(), sprite.width,
             sprite.height);
}

// The wall test reads one column left of where an odd-width sprite is drawn, so the art of the
// movers keeps its last column blank to stay inside the tested cells.
void checkBlankLastColumn(const SpriteFile &sprite) {
    const char blank = sprite.transparency != 0 ? sprite.transparency : ' ';
    for (size_t frame = 0; frame < sprite.rows.size(); ++frame)
        for (const std::string &row : sprite.rows[frame])
            if (row.back() != blank && row.back() != ' ') {
                fail("%s: frame %zu draws in its last column", sprite.path.c_str(), frame + 1);
                return;
            }
}

void checkHeroSprites(const GameSprites &sprites) {
    const SpriteFile *heroes[] = {&sprites.heroIdleFire, &sprites.heroIdleGun, &sprites.heroWalkingFire,
                                  &sprites.heroWalkingGun};
    for (const SpriteFile *hero : heroes) {
        if (hero->width != sprites.heroIdleGun.width || hero->height != sprites.heroIdleGun.height)
            fail("%s: the hero's sprites differ in size, so its box would change while walking",
                 hero->path.c_str());
        checkBlankLastColumn(*hero);
    }
    for (const SpriteFile *hero : heroes)
        for (const SpriteFile *other : heroes)
            if (hero < other && hero->rows == other->rows)
                fail("%s and %s have the same art", hero->path.c_str(), other->path.c_str());
}

bool readMap(const SpriteFile &sprite, Map &map) {
    if (sprite.width != WORLD_WIDTH || sprite.height != WORLD_HEIGHT) {
        fail("%s: map is %dx%d, the world is %dx%d", sprite.path.c_str(), sprite.width, sprite.height,
             WORLD_WIDTH, WORLD_HEIGHT);
        return false;
    }
    map.width = sprite.width;
    map.height = sprite.height;
    for (const std::string &row : sprite.rows[0])
        map.cells += row;
    return true;
}

// The outer ring of the map is wall, so nothing that tests for walls can leave the frame.
void checkOuterWalls(const Map &map) {
    for (int column = 0; column < map.width; ++column)
        if (!map.wall(column, 0) || !map.wall(column, map.height - 1))
            fail("map: outer wall open at column %d", column);
    for (int row = 0; row < map.height; ++row)
        if (!map.wall(0, row) || !map.wall(map.width - 1, row))
            fail("map: outer wall open at row %d", row);
}

// Blank rock behind the walls reads as floor to the wall test, so a hole in a wall would let
// movers out into it. The blank margin inside the outer ring must not connect to the hero's start.
void checkSealed(const Map &map) {
    std::vector<bool> outside(map.cells.size(), false);
    std::queue<std::pair<int, int>> open;
    auto enter = [&](int column, int row) {
        if (map.wall(column, row) || outside[static_cast<size_t>(column + row * map.width)])
            return;
        outside[static_cast<size_t>(column + row * map.width)] = true;
        open.push({column, row});
    };
    for (int column = 1; column < map.width - 1; ++column) {
        enter(column, 1);
        enter(column, map.height - 2);
    }
    for (int row = 1; row < map.height - 1; ++row) {
        enter(1, row);
        enter(map.width - 2, row);
    }
    while (!open.empty()) {
        const auto [column, row] = open.front();
        open.pop();
        enter(column + 1, row);
        enter(column - 1, row);
        enter(column, row + 1);
        enter(column, row - 1);
    }
    const int start = static_cast<int>(HERO_START.x) + static_cast<int>(HERO_START.y) * map.width;
    if (outside[static_cast<size_t>(start)])
        fail("map: the floor around the hero's start leaks into the blank margin inside the outer wall");
}

void checkPlacements(const Map &map, const GameSprites &sprites) {
    const Box heroBox = spriteBox(sprites.heroIdleGun);
    if (overlapsMap(map, heroBox, HERO_START))
        fail("hero: its box covers a wall at its start");

    std::vector<Patrol> patrols;
    for (const Placement &goblin : GOBLINS)
        patrols.push_back(simulatePatrol(map, goblin, spriteBox(sprites.goblin)));
    patrols.push_back(simulatePatrol(map, DRAGON, spriteBox(sprites.dragon)));

    for (size_t i = 0; i < patrols.size(); ++i)
        for (size_t j = i + 1; j < patrols.size(); ++j)
            if (boxesIntersect(patrols[i].sweep, patrols[j].sweep))
                fail("%s and %s: their patrols meet and would block each other", patrols[i].who->name,
                     patrols[j].who->name);

    const Box heroStartBox = worldBox(heroBox, HERO_START);
    for (const Patrol &patrol : patrols)
        if (boxesIntersect(patrol.sweep, heroStartBox))
            fail("%s: its patrol reaches the hero's start", patrol.who->name);

    HeroReach reach(map, heroBox);
    reach.explore(HERO_START);
    std::printf("hero reaches %zu places\n", reach.count());

    for (const Placement &pickup : PICKUPS) {
        const Box box = worldBox(DEFAULT_BOX, {pickup.x, pickup.y});
        const int column = static_cast<int>(pickup.x), row = static_cast<int>(pickup.y);
        if (map.wall(column, row))
            fail("%s: lies on a wall cell", pickup.name);
        if (map.wall(column, row - 1))
            fail("%s: is drawn over a wall (the map shows row %d there)", pickup.name, row - 1);
        for (const Patrol &patrol : patrols)
            if (boxesIntersect(patrol.sweep, box))
                fail("%s: lies on the patrol of %s, which it would block", pickup.name, patrol.who->name);
        if (!reach.touches(box))
            fail("%s: the hero cannot reach it", pickup.name);
    }
    for (const Patrol &patrol : patrols)
        if (!reach.touches(worldBox(patrol.box, {patrol.who->x, patrol.who->y})))
            fail("%s: the hero cannot reach its start", patrol.who->name);
}

} // namespace

int main(int argc, char **argv) {
    const std::string dir = argc > 1 ? argv[1] : "data/Sprites";
    GameSprites sprites;
    const std::pair<SpriteFile *, const char *> files[] = {
        {&sprites.map, "map-final.txt"},
        {&sprites.heroIdleFire, "hero-idle-fire.txt"},
        {&sprites.heroIdleGun, "hero-idle-gun.txt"},
        {&sprites.heroWalkingFire, "hero-walking-fire.txt"},
        {&sprites.heroWalkingGun, "hero-walking-gun.txt"},
        {&sprites.goblin, "goblin-spr.txt"},
        {&sprites.dragon, "dragon-spr.txt"},
        {&sprites.gameStart, "gamestart-spr.txt"},
        {&sprites.gameOver, "gameover-spr.txt"},
    };
    bool allLoadable = true;
    for (const auto &file : files) {
        *file.first = loadSprite(dir + "/" + file.second);
        const SpriteFile &sprite = *file.first;
        if (!sprite.loadable) {
            allLoadable = false;
            continue;
        }
        std::printf("%-22s %3dx%-3d frames %d slowdown %d colour %s transparency %s\n", file.second,
                    sprite.width, sprite.height, sprite.frames, sprite.slowdown, sprite.color.c_str(),
                    sprite.transparency != 0 ? std::string(1, sprite.transparency).c_str() : "(none)");
    }
    if (allLoadable) {
        checkFitsView(sprites.gameStart);
        checkFitsView(sprites.gameOver);
        checkHeroSprites(sprites);
        checkBlankLastColumn(sprites.goblin);
        checkBlankLastColumn(sprites.dragon);
        Map map;
        if (readMap(sprites.map, map)) {
            checkOuterWalls(map);
            checkSealed(map);
            checkPlacements(map, sprites);
        }
    }
    if (failures > 0) {
        std::printf("%d check(s) failed\n", failures);
        return 1;
    }
    std::printf("all checks passed\n");
    return 0;
}
