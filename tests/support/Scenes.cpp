/*
 * Builds test scenes as lists of draw operations and draws them two ways: through the display
 * manager, and through StraightDrawing straight onto a render target, so that tests can compare
 * the two pictures. Helpers in the anonymous namespace make single operations and derive new
 * scenes from others by shifting them, reversing them or writing text over them. withText is the
 * building block for panels, cards and game frames. Scenes are taken and returned by value, so
 * each derived scene is its own copy and its source stays as it was.
 */
#include "tests/support/Scenes.h"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "engine/core/Config.h"
#include "engine/display/DisplayManager.h"
#include "engine/text/textCells.h"
#include "engine/text/utf8.h"

namespace {

// Indexed by n % 8 in the scene builders, so the list must hold exactly eight colours.
const sf::Color COLORS[] = {sf::Color::White, sf::Color::Red,  sf::Color::Green,   sf::Color::Yellow,
                            sf::Color::Blue,  sf::Color::Cyan, sf::Color::Magenta, sf::Color(200, 120, 40)};
// Printable ASCII from 33 through 126: 94 characters, so FIRST_PRINTABLE + n % PRINTABLE_COUNT
// never leaves that range.
constexpr int FIRST_PRINTABLE = 33;
constexpr int PRINTABLE_COUNT = 94;

// shapeType keeps its default NO_SHAPE, and that is what makes both draw functions treat the
// operation as a character.
DrawOp character(gv::Vector position, char32_t c, sf::Color color) {
    DrawOp op;
    op.position = position;
    op.character = c;
    op.color = color;
    return op;
}

// character stays a space and is ignored, because both draw functions branch on shapeType.
DrawOp shape(gv::Vector position, gv::ShapeType type, float size, sf::Color color) {
    DrawOp op;
    op.position = position;
    op.shapeType = type;
    op.shapeSize = size;
    op.color = color;
    return op;
}

// Both draw paths build their shapes here, so they get the same type, size and custom RGB colour;
// the colour's alpha becomes the opacity.
gv::Shape makeShape(const DrawOp& op) {
    gv::Shape result;
    result.setType(op.shapeType);
    result.setSize(op.shapeSize);
    result.setColor(gv::CUSTOM);
    result.setRGB(op.color.r, op.color.g, op.color.b);
    result.setOpacity(op.color.a);
    return result;
}

// An offset of zero just renames a copy, which the frame lists use to show an earlier scene again
// under a new name.
Scene offsetScene(const std::string& name, Scene scene, gv::Vector offset) {
    scene.name = name;
    for (DrawOp& op : scene.ops) {
        op.position += offset;
    }
    return scene;
}

// Reversing changes only which of two characters in the same cell is drawn last.
Scene reversedScene(const std::string& name, Scene scene) {
    scene.name = name;
    std::reverse(scene.ops.begin(), scene.ops.end());
    return scene;
}

// Twenty groups, three cells apart. In each group two characters share one whole cell and one sits
// half a cell off. One more is on the next row, and a space at a fractional position comes last,
// so its block covers parts of the others.
Scene overlapScene() {
    Scene scene{"overlaps", {}};
    for (int i = 0; i < 20; i++) {
        const float x = 2.0f + static_cast<float>(i) * 3.0f;
        scene.ops.push_back(character({x, 3.0f}, 'W', sf::Color::Red));
        scene.ops.push_back(character({x, 3.0f}, '@', sf::Color::Green)); // same cell: only this one shows
        scene.ops.push_back(character({x + 0.5f, 3.25f}, '#', sf::Color::Yellow));
        scene.ops.push_back(character({x, 4.0f}, 'M', sf::Color::White));
        scene.ops.push_back(character({x - 0.5f, 3.5f}, ' ', sf::Color::White)); // a block over both
    }
    return scene;
}

// Every third row gets a character every nine columns, starting at (y*7)%11 so that the rows are
// staggered; for example, row 3 starts at column 21 % 11 = 10. n counts the characters placed, so
// characters and colours keep cycling.
Scene sparseScene(int columns, int rows) {
    Scene scene{"sparse", {}};
    int n = 0;
    for (int y = 0; y < rows; y += 3) {
        for (int x = (y * 7) % 11; x < columns; x += 9) {
            scene.ops.push_back(character({static_cast<float>(x), static_cast<float>(y)},
                                          static_cast<char>(FIRST_PRINTABLE + n % PRINTABLE_COUNT),
                                          COLORS[n % 8]));
            n++;
        }
    }
    return scene;
}

// A half-size grid, then twelve shapes: shape i sits at (3+5i, 2+(i%5)*3) with size 10+3i, so
// shape 11 is at (58, 5) with size 43. Odd shapes are opaque and even ones half transparent.
Scene shapesScene(int columns, int rows) {
    Scene scene = gridScene("shapes", columns / 2, rows / 2, {0.0f, 0.0f});
    const gv::ShapeType types[] = {gv::CIRCLE, gv::SQUARE, gv::TRIANGLE};
    for (int i = 0; i < 12; i++) {
        const gv::Vector where(static_cast<float>(3 + i * 5), static_cast<float>(2 + i % 5 * 3));
        const sf::Color fill(static_cast<sf::Uint8>(40 * i), 200, 90,
                             static_cast<sf::Uint8>(i % 2 ? 255 : 128));
        scene.ops.push_back(shape(where, types[i % 3], 10.0f + static_cast<float>(i) * 3.0f, fill));
        // Characters over and just beside the shape: their blocks must still cover it.
        scene.ops.push_back(character(where, 'x', sf::Color::White));
        scene.ops.push_back(character(where + gv::Vector(1.0f, 0.0f), ' ', sf::Color::White));
        scene.ops.push_back(character(where + gv::Vector(0.0f, 1.0f), ' ', sf::Color::White));
    }
    return scene;
}

Scene unusualBytesScene() {
    Scene scene{"unusual bytes", {}};
    const char bytes[] = {'\t', '\n', '\r', '\0', '\x7f', '\x80', '\xa9', '\xe9', '\xff', '~'};
    // sizeof bytes is ten, because a braced char array gets no added terminator; each pair takes
    // two cells.
    for (std::size_t i = 0; i < sizeof bytes; i++) {
        const float x = static_cast<float>(i) * 2.0f;
        scene.ops.push_back(character({x, 1.0f}, 'H', sf::Color::White));
        // A char is the code point of its byte.
        scene.ops.push_back(
            character({x + 1.0f, 1.0f}, static_cast<unsigned char>(bytes[i]), sf::Color::Cyan));
    }
    return scene;
}

// The scene with `text` (UTF-8) drawn over it from `where` on, one character per cell, on blocks of
// `background` if given.
Scene withText(const std::string& name, Scene scene, gv::Vector where, const std::string& text,
               sf::Color color, std::optional<sf::Color> background = std::nullopt) {
    // Each decoded code point takes one cell and x advances by one, so a multi-byte character such
    // as 'ü' still fills a single cell.
    scene.name = name;
    const std::u32string cells = gv::decodeUtf8Lenient(text);
    for (std::size_t i = 0; i < cells.size(); i++) {
        scene.ops.push_back(character(where + gv::Vector(static_cast<float>(i), 0.0f), cells[i], color));
        // Set afterwards because character() leaves the background empty; an empty background
        // means the window's own.
        scene.ops.back().background = background;
    }
    return scene;
}

// A card framed in double lines on a dark blue, with a word in black on `paper`, shades, and a
// cell on black, the window's default background.
Scene cardScene(const std::string& name, Scene under, gv::Vector corner, sf::Color paper) {
    const sf::Color ink(20, 30, 90);
    Scene scene = withText(name, std::move(under), corner, "╔══════╗", sf::Color::Yellow, ink);
    scene = withText(name, scene, corner + gv::Vector(0.0f, 1.0f), "║ ", sf::Color::Yellow, ink);
    // 'Gold' fills columns 2 to 5 between '║ ' (0–1) and ' ║' (6–7), so each row is eight cells
    // wide like the border lines.
    scene = withText(name, scene, corner + gv::Vector(2.0f, 1.0f), "Gold", sf::Color::Black, paper);
    scene = withText(name, scene, corner + gv::Vector(6.0f, 1.0f), " ║", sf::Color::Yellow, ink);
    scene = withText(name, scene, corner + gv::Vector(0.0f, 2.0f), "║▓▒░ ", sf::Color::Yellow, ink);
    // This black block matches the default background, so both draw paths must give the same
    // result for an explicit background equal to it.
    scene = withText(name, scene, corner + gv::Vector(5.0f, 2.0f), "☺", sf::Color::White, sf::Color::Black);
    scene = withText(name, scene, corner + gv::Vector(6.0f, 2.0f), " ║", sf::Color::Yellow, ink);
    return withText(name, scene, corner + gv::Vector(0.0f, 3.0f), "╚══════╝", sf::Color::Yellow, ink);
}

} // namespace

// The frame is 20 cells wide. Row 1 is first written whole in the frame colour, then its text is
// written again in white from column 2, so cells 2 to 17 each hold two characters and the later
// one is drawn on top.
Scene panelScene(const std::string& name, Scene under, gv::Vector corner, const std::string& line) {
    const sf::Color frame(120, 200, 255);
    Scene scene = withText(name, std::move(under), corner, "┌──────────────────┐", frame);
    scene = withText(name, scene, corner + gv::Vector(0.0f, 1.0f), "│ Grüße, Ωμέγα ★ ½ │", frame);
    scene = withText(name, scene, corner + gv::Vector(2.0f, 1.0f), "Grüße, Ωμέγα ★ ½", sf::Color::White);
    scene = withText(name, scene, corner + gv::Vector(0.0f, 2.0f), "│                  │", frame);
    // line is written from column 2 over this row's spaces; "Привет, ñandú" takes 13 cells, ending
    // at column 14.
    scene = withText(name, scene, corner + gv::Vector(2.0f, 2.0f), line, sf::Color::Yellow);
    scene = withText(name, scene, corner + gv::Vector(0.0f, 3.0f), "├──────────────────┤", frame);
    scene = withText(name, scene, corner + gv::Vector(0.0f, 4.0f), "│░░░▒▒▒▓▓▓███▀▄←→↑↓│", sf::Color::Green);
    return withText(name, scene, corner + gv::Vector(0.0f, 5.0f), "└──────────────────┘", frame);
}

// Frames build on earlier ones, so changes add up. hud is never returned itself; it only serves as
// the base of later frames.
std::vector<Scene> gameFrames(int columns, int rows) {
    const Scene map = gridScene("map", columns, rows, {0.0f, 0.0f});
    const Scene hud = withText("", map, {1.0f, 0.0f}, "Health: 100 ####", sf::Color::White);
    const Scene goblin =
        withText("a goblin and the heads-up display", hud, {10.0f, 5.0f}, "g", sf::Color::Green);
    // moved starts from hud, not from goblin, so the goblin at column 10 is gone instead of left
    // behind.
    Scene moved = withText("goblins move", hud, {11.0f, 5.0f}, "g", sf::Color::Green);
    moved = withText("goblins move", moved, {30.0f, 12.0f}, "gg", sf::Color::Green);
    // Both health texts are 16 cells long, so the new one covers every cell of the old one.
    const Scene hit = withText("the health falls", moved, {1.0f, 0.0f}, "Health: 99 #####", sf::Color::Red);
    const Scene bullet = withText("a bullet between cells", hit, {20.5f, 8.0f}, "*", sf::Color::Yellow);
    // Built from hit, not from bullet, so only the bullet's new position is present.
    const Scene further = withText("the bullet half a cell on", hit, {21.0f, 8.0f}, "*", sf::Color::Yellow);
    // Offsets of zero return copies of earlier frames, so the sequence comes back to scenes it has
    // already shown; for example, "the panel is gone" is further again.
    return {map,
            offsetScene("nothing changes", map, {0.0f, 0.0f}),
            goblin,
            moved,
            hit,
            bullet,
            further,
            offsetScene("the map scrolls a cell", further, {-1.0f, 0.0f}),
            offsetScene("the map slides a fraction", further, {-0.25f, 0.5f}),
            offsetScene("back where it was", further, {0.0f, 0.0f}),
            panelScene("a panel beyond ASCII opens", further, {4.0f, 3.0f}, "Привет, ñandú"),
            panelScene("the panel's text changes", further, {4.0f, 3.0f}, "Señor → Ελλάδα"),
            offsetScene("the panel is gone", further, {0.0f, 0.0f}),
            cardScene("a coloured card opens", further, {40.0f, 10.0f}, sf::Color(200, 160, 40)),
            cardScene("the card's colours change", further, {40.0f, 10.0f}, sf::Color(40, 160, 200)),
            offsetScene("the card is gone", further, {0.0f, 0.0f})};
}

std::vector<Scene> overlayFrames(int columns, int rows) {
    const Scene map = gridScene("map", columns, rows, {0.0f, 0.0f});
    // A half-transparent yellow circle with "Hi!" over it and "ok" below on its own dark red
    // block.
    const auto labelledShape = [&map](const std::string& name, gv::Vector where) {
        Scene scene = map;
        scene.name = name;
        scene.ops.push_back(shape(where, gv::CIRCLE, 40.0f, sf::Color(255, 255, 0, 128)));
        scene = withText(name, scene, where, "Hi!", sf::Color::Cyan);
        return withText(name, scene, where + gv::Vector(0.0f, 1.0f), "ok", sf::Color::White,
                        sf::Color(150, 0, 60));
    };
    return {map, labelledShape("a shape with a label over it", {10.0f, 5.0f}),
            labelledShape("the shape moves", {14.5f, 7.0f}),
            offsetScene("the shape is gone", map, {0.0f, 0.0f}),
            offsetScene("nothing changes", map, {0.0f, 0.0f})};
}

// Cell n = y*columns + x chooses both the character and the colour. With 80 columns, cell (1,1) is
// n = 81: since 81 % 13 ≠ 0 it is code 33 + 81 = 114, in COLORS[27 % 8], which is yellow.
Scene gridScene(const std::string& name, int columns, int rows, gv::Vector corner) {
    Scene scene{name, {}};
    // Reserves exactly one operation per cell.
    scene.ops.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; y++) {
        for (int x = 0; x < columns; x++) {
            const int n = y * columns + x;
            const char c = n % 13 == 0 ? ' ' : static_cast<char>(FIRST_PRINTABLE + n % PRINTABLE_COUNT);
            scene.ops.push_back(character(corner + gv::Vector(static_cast<float>(x), static_cast<float>(y)),
                                          c, COLORS[(n / 3) % 8]));
        }
    }
    return scene;
}

// The scenes past the edges are 6 columns and 4 rows larger and start at (-3,-2), so three columns
// and two rows overhang each side. Inner scenes left unnamed take their names from the outer
// offsetScene.
std::vector<Scene> comparisonScenes(int columns, int rows) {
    const Scene grid = gridScene("grid", columns, rows, {0.0f, 0.0f});
    return {
        grid,
        offsetScene("grid at fractional positions", grid, {0.37f, 0.61f}),
        reversedScene("grid drawn backwards", grid),
        gridScene("grid past every edge", columns + 6, rows + 4, {-3.0f, -2.0f}),
        offsetScene("grid past every edge, fractional", gridScene("", columns + 6, rows + 4, {-3.0f, -2.0f}),
                    {-0.45f, 0.3f}),
        overlapScene(),
        sparseScene(columns, rows),
        shapesScene(columns, rows),
        unusualBytesScene(),
        panelScene("a panel beyond ASCII", grid, {3.0f, 2.0f}, "Привет, ñandú"),
        offsetScene("a panel beyond ASCII, fractional", panelScene("", grid, {3.0f, 2.0f}, "Привет, ñandú"),
                    {0.37f, -0.45f}),
        cardScene("a card on coloured backgrounds", grid, {30.0f, 4.0f}, sf::Color(200, 160, 40)),
        offsetScene("a card on coloured backgrounds, fractional",
                    cardScene("", grid, {30.0f, 4.0f}, sf::Color(200, 160, 40)), {-0.45f, 0.3f}),
    };
}

// Only overlap operations with whole x and y are kept: in each group the 'W', '@' and 'M'. The '#'
// at +0.5 and the space at -0.5 are dropped.
std::vector<Scene> wholeCellScenes(int columns, int rows) {
    const Scene grid = gridScene("grid", columns, rows, {0.0f, 0.0f});
    // frames[0] to frames[4] are map, nothing changes, goblin, moved and hit; this depends on
    // gameFrames keeping that order.
    const std::vector<Scene> frames = gameFrames(columns, rows);
    Scene overlaps{"whole-cell overlaps", {}};
    for (const DrawOp& op : overlapScene().ops) {
        if (op.position.getX() == std::floor(op.position.getX()) &&
            op.position.getY() == std::floor(op.position.getY())) {
            overlaps.ops.push_back(op);
        }
    }
    // The game's frames up to the bullet between cells.
    return {grid,
            reversedScene("grid drawn backwards", grid),
            overlaps,
            sparseScene(columns, rows),
            frames[0],
            frames[1],
            frames[2],
            frames[3],
            frames[4],
            offsetScene("the map scrolls a cell", frames[4], {-1.0f, 0.0f}),
            panelScene("a panel beyond ASCII", grid, {3.0f, 2.0f}, "Привет, ñandú → ½")};
}

std::vector<Scene> allScenes(int columns, int rows) {
    std::vector<Scene> scenes = comparisonScenes(columns, rows);
    for (Scene& frame : gameFrames(columns, rows)) {
        scenes.push_back(std::move(frame));
    }
    return scenes;
}

// Characters with their own block use the overload that takes a background; the others pass only
// r, g and b.
void drawBatched(const Scene& scene) {
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    for (const DrawOp& op : scene.ops) {
        if (op.shapeType == gv::NO_SHAPE) {
            if (op.background) {
                display.drawCharacter(op.position, op.character, op.color, *op.background);
            } else {
                display.drawCharacter(op.position, op.character, op.color.r, op.color.g, op.color.b);
            }
        } else {
            makeShape(op).draw(op.position);
        }
    }
}

// Characters gather in a run that is drawn whenever a shape comes or the scene ends, so shapes
// keep their place in the drawing order, and within a run StraightDrawing decides which glyph each
// cell shows.
void drawStraight(const Scene& scene, StraightDrawing& straight, sf::RenderTarget& target,
                  sf::RenderTexture* layer) {
    const gv::DisplayManager& display = gv::DisplayManager::getInstance();
    // A single circle with 30 points, passed to every shape's applyTo.
    sf::CircleShape circle(0.0f, 30);
    std::vector<PlacedCharacter> run;
    bool first = true;
    const auto drawRun = [&] {
        // Only the first call goes through the layer: it is cleared to the background and copied
        // with BlendNone, so its pixels replace the target's instead of blending with them. If the
        // scene starts with a shape, that first call draws an empty run through the layer.
        if (first && layer) {
            layer->clear(straight.getBackgroundColor());
            straight.drawCharacters(*layer, run);
            layer->display();
            target.draw(sf::Sprite(layer->getTexture()), sf::RenderStates(sf::BlendNone));
        } else {
            straight.drawCharacters(target, run);
        }
        first = false;
        run.clear();
    };
    for (const DrawOp& op : scene.ops) {
        // Every operation is converted, fractional positions included.
        const gv::Vector pixels = display.spacesToPixels(op.position);
        if (op.shapeType == gv::NO_SHAPE) {
            // The pixel position places the drawing; the cell position decides which characters
            // share a cell. A character without its own block gets the straight drawing's
            // background.
            run.push_back({{pixels.getX(), pixels.getY()},
                           {op.position.getX(), op.position.getY()},
                           gv::cellCharacter(op.character),
                           op.color,
                           op.background.value_or(straight.getBackgroundColor())});
        } else {
            drawRun();
            makeShape(op).applyTo(circle, pixels.getX(), pixels.getY(), gv::Config::getInstance().getFontScale());
            target.draw(circle);
        }
    }
    // Draws what follows the last shape, or the whole scene when it has no shapes.
    drawRun();
}
