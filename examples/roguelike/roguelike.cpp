/*
 * Builds the roguelike's objects and the turn loop that links them. The cave keeps the generated
 * map, the current view, the remembered cells and a distance map to the hero, and heroAt refreshes
 * all three. A typed key gives the hero one turn: a strike, a step or a wait, then every living
 * goblin acts, biting when beside the hero or stepping down the distance map. No list of goblins
 * is stored; goblins() and theHero() search the world's objects on each call. The hero must exist
 * before goblins are placed, since placement reads the hero's distance map.
 */
#include "examples/roguelike/roguelike.h"

#include <cstdlib>

namespace roguelike {

namespace {

// The colours of the map: a lit cell's ink and background, and a remembered cell's, dimmer.
const sf::Color LIT_FLOOR_INK(200, 180, 120);
const sf::Color LIT_FLOOR(70, 55, 30);
const sf::Color LIT_WALL_INK(230, 230, 230);
const sf::Color LIT_WALL(100, 90, 80);
const sf::Color DIM_FLOOR_INK(70, 70, 110);
const sf::Color DIM_FLOOR(15, 15, 35);
const sf::Color DIM_WALL_INK(110, 110, 150);
const sf::Color DIM_WALL(35, 35, 60);
const sf::Color HERO_INK(255, 230, 0);
const sf::Color GOBLIN_INK(60, 220, 60);

// Drawn in this order: the cave, the creatures on it, the panel over all.
const int CAVE_ALTITUDE = 0;
const int CREATURE_ALTITUDE = 2;
const int PANEL_ALTITUDE = 4;

// Searches only what goblins() returns, so a goblin at zero health awaiting deletion no longer
// blocks or takes hits in its cell. Returns null when no living goblin stands on `cell`.
Goblin* goblinAt(gv::MapCell cell) {
    for (Goblin* goblin : goblins()) {
        if (goblin->cell() == cell) {
            return goblin;
        }
    }
    return nullptr;
}

// Returns the first Hero the world holds, or null when there is none. Every goblin's turn runs
// this scan once.
Hero* theHero() {
    const gv::ObjectList all = gv::WorldManager::getInstance().getAllObjects();
    for (gv::ObjectListIterator it(&all); !it.isDone(); it.next()) {
        if (auto* hero = dynamic_cast<Hero*>(it.currentObject())) {
            return hero;
        }
    }
    return nullptr;
}

// Any other key gives {0, 0}, which eventHandler treats as not a move.
gv::MapCell stepOf(gv::Keyboard::KeyCode key) {
    switch (key) {
    case gv::Keyboard::W:
    case gv::Keyboard::Up:
        return {0, -1};
    case gv::Keyboard::S:
    case gv::Keyboard::Down:
        return {0, 1};
    case gv::Keyboard::A:
    case gv::Keyboard::Left:
        return {-1, 0};
    case gv::Keyboard::D:
    case gv::Keyboard::Right:
        return {1, 0};
    default:
        return {0, 0};
    }
}

// Diagonal neighbours count, and so does the same cell: (5,5) and (6,4) differ by 1 on each axis,
// so they are beside each other.
bool isBeside(gv::MapCell a, gv::MapCell b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

} // namespace

// Both the map and the random stream come from `seed`.
Cave::Cave(std::uint64_t seed) : map_(gv::generateCaves(MAP_WIDTH, MAP_HEIGHT, seed)), random_(seed) {
    setType("Cave");
    setSolidness(gv::SPECTRAL);
    setAltitude(CAVE_ALTITUDE);
}

// The order matters: the memory is updated from the view just computed, and the distance map must
// follow the hero's new cell before the goblins act on it.
void Cave::heroAt(gv::MapCell cell) {
    view_.compute(map_.grid, cell, SIGHT_RADIUS);
    explored_.update(view_);
    toHero_.compute(map_.grid, cell);
}

int Cave::draw() {
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    for (int y = 0; y < MAP_HEIGHT; y++) {
        for (int x = 0; x < MAP_WIDTH; x++) {
            const gv::MapCell cell{x, y};
            const gv::ExploredCells::State state = explored_.state(cell);
            // Cells never seen draw nothing; visible ones are lit, remembered ones dim.
            if (state == gv::ExploredCells::UNSEEN) {
                continue;
            }
            const bool lit = state == gv::ExploredCells::VISIBLE;
            const bool wall = !map_.grid.isWalkable(cell);
            const sf::Color ink =
                wall ? (lit ? LIT_WALL_INK : DIM_WALL_INK) : (lit ? LIT_FLOOR_INK : DIM_FLOOR_INK);
            const sf::Color background = wall ? (lit ? LIT_WALL : DIM_WALL) : (lit ? LIT_FLOOR : DIM_FLOOR);
            display.drawCharacter(gv::cellToWorld(cell), wall ? U'#' : U'.', ink, background);
        }
    }
    return 0;
}

// The bite rolls 1d3, so each one does 1 to 3 damage.
Goblin::Goblin(Cave* cave, gv::MapCell start) : cave_(cave), bite_(*gv::Dice::parse("1d3")) {
    setType("Goblin");
    setSolidness(gv::SPECTRAL);
    setAltitude(CREATURE_ALTITUDE);
    setPosition(gv::cellToWorld(start));
}

// Health may go below zero; deletion is only marked, so the goblin stays in the world until the
// next update, and the health checks in act() and goblins() ignore it meanwhile.
void Goblin::hurt(int damage) {
    health_ -= damage;
    if (health_ <= 0) {
        gv::WorldManager::getInstance().markForDelete(this);
    }
}

void Goblin::act() {
    Hero* hero = theHero();
    if (health_ <= 0 || hero == nullptr) {
        return;
    }
    // Biting takes the whole turn; the goblin does not also move.
    if (isBeside(cell(), hero->cell())) {
        hero->hurt(cave_->random().roll(bite_));
        return;
    }
    const gv::MapCell step = cave_->toHero().downhill(cave_->map().grid, cell());
    // Goblins act in the order goblins() returns them, so one that has just moved can block the
    // next from the same cell; the blocked one waits.
    if (goblinAt(step) == nullptr) {
        setPosition(gv::cellToWorld(step));
    }
}

int Goblin::draw() {
    // Remembered cells never show a goblin, only cells in the current view.
    if (!cave_->explored().isVisible(cell())) {
        return 0;
    }
    // No background: the goblin stands on the lit floor drawn beneath it.
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), U'g', GOBLIN_INK);
}

// The sword rolls 1d2+1, so each strike does 2 or 3 damage.
Hero::Hero(Cave* cave, gv::MapCell start) : cave_(cave), sword_(*gv::Dice::parse("1d2+1")) {
    setType("Hero");
    setSolidness(gv::SPECTRAL);
    setAltitude(CREATURE_ALTITUDE);
    setPosition(gv::cellToWorld(start));
    // Every keystroke, not the key's state: a turn-based game must not lose a quick key.
    registerInterest(gv::KEY_TYPED_EVENT);
    // The view, the memory and the distance map exist from the start; setUpRoguelike reads the
    // distance map to place goblins.
    cave_->heroAt(start);
}

// The hero is never deleted: at zero health it stays in the world, eventHandler ignores its moves
// and the panel shows the death.
void Hero::hurt(int damage) { health_ -= damage; }

int Hero::eventHandler(const gv::Event* event) {
    if (event->getType() != gv::KEY_TYPED_EVENT) {
        return gv::Object::eventHandler(event);
    }
    const auto* typed = static_cast<const gv::EventKeyTyped*>(event);
    // Q is handled before the health check, so a dead hero can still quit.
    if (typed->getKey() == gv::Keyboard::Q) {
        gv::GameManager::getInstance().setGameOver();
        return 1;
    }
    const gv::MapCell step = stepOf(typed->getKey());
    if (health_ <= 0 || (step.x == 0 && step.y == 0)) {
        return 0;
    }
    takeTurn(gv::MapCell{cell().x + step.x, cell().y + step.y});
    return 1;
}

// A turn counts even when it is only a wait against a wall. A goblin in the target cell is checked
// first, so walking into it strikes instead of moving.
void Hero::takeTurn(gv::MapCell toward) {
    turns_++;
    if (Goblin* goblin = goblinAt(toward)) {
        goblin->hurt(cave_->random().roll(sword_));
    } else if (cave_->map().grid.isWalkable(toward)) {
        setPosition(gv::cellToWorld(toward));
        // Follows setPosition so the goblins below chase the new cell.
        cave_->heroAt(toward);
    }
    // goblins() is gathered after the strike, so a goblin killed this turn does not act.
    for (Goblin* goblin : goblins()) {
        goblin->act();
    }
}

int Hero::draw() {
    // No background: the hero keeps the lit floor's colour under it.
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), U'@', HERO_INK);
}

Panel::Panel(const Hero* hero) : hero_(hero) {
    setType("Panel");
    setSolidness(gv::SPECTRAL);
    setAltitude(PANEL_ALTITUDE);
}

// The results of the box and every text line are ORed, so any nonzero draw result comes through.
int Panel::draw() {
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    const float left = static_cast<float>(PANEL_LEFT);
    int result = gv::drawBox(gv::Vector(left, 0), PANEL_WIDTH, MAP_HEIGHT, gv::BoxLines::DOUBLE,
                             sf::Color::White, "Grüße");
    const std::string lines[] = {
        "Health: " + std::to_string(hero_->getHealth()),
        "Turns: " + std::to_string(hero_->getTurns()),
        "Goblins: " + std::to_string(goblins().size()),
        hero_->getHealth() > 0 ? "" : "You died.",
    };
    // Text starts below the box's top line: health on row 2, turns on 3, goblins on 4, the death
    // line on 5, which is empty while the hero lives.
    float row = 2;
    for (const std::string& line : lines) {
        result |=
            display.drawText(gv::Vector(left + 2, row++), line, gv::ALIGN_LEFT, sf::Color(200, 200, 255));
    }
    return result;
}

Hero* setUpRoguelike(std::uint64_t seed) {
    Cave* cave = new Cave(seed);
    const gv::MapGrid& grid = cave->map().grid;
    // A cave has no rooms: the hero starts on any floor cell.
    const gv::MapCell start = *gv::randomFloorCell(grid, cave->random());
    // The hero comes before the goblins because its constructor fills the distance map the
    // placement loop reads.
    Hero* hero = new Hero(cave, start);
    // At most 1000 tries: if too few floor cells lie 20 or more steps from the hero, fewer than
    // GOBLIN_COUNT goblins are placed.
    for (int placed = 0, tries = 0; placed < GOBLIN_COUNT && tries < 1000; tries++) {
        const gv::MapCell cell = *gv::randomFloorCell(grid, cave->random());
        // goblinAt keeps two goblins off the same cell.
        if (cave->toHero().distance(cell) >= GOBLIN_START_DISTANCE && goblinAt(cell) == nullptr) {
            new Goblin(cave, cell);
            placed++;
        }
    }
    new Panel(hero);
    return hero;
}

// A fresh list on every call, leaving out goblins at zero health that are still in the world.
std::vector<Goblin*> goblins() {
    std::vector<Goblin*> found;
    const gv::ObjectList all = gv::WorldManager::getInstance().getAllObjects();
    for (gv::ObjectListIterator it(&all); !it.isDone(); it.next()) {
        auto* goblin = dynamic_cast<Goblin*>(it.currentObject());
        if (goblin != nullptr && goblin->getHealth() > 0) {
            found.push_back(goblin);
        }
    }
    return found;
}

} // namespace roguelike
