#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "engine/display/Shape.h"
#include "engine/world/Vector.h"
#include "tests/support/StraightDrawing.h"

// One thing drawn: a character (a code point), or a shape when `shapeType` is not NO_SHAPE.
struct DrawOp {
    gv::Vector position;
    char32_t character = U' ';
    sf::Color color;
    // The character's block, when not the window's background.
    std::optional<sf::Color> background;
    gv::ShapeType shapeType = gv::NO_SHAPE;
    float shapeSize = 0.0f;
};

struct Scene {
    std::string name;
    std::vector<DrawOp> ops;
};

// `columns` by `rows` characters from `corner` on, cell by cell, cycling through the printable
// characters (with a space now and then) and the eight colours.
Scene gridScene(const std::string& name, int columns, int rows, gv::Vector corner);
// Scenes that exercise every way characters meet: full grids at whole and fractional positions,
// reversed order, overlaps, the window's edges, sparse text, shapes in between, unusual bytes,
// and characters beyond ASCII (a panel framed in box drawing over the grid) whole and fractional.
std::vector<Scene> comparisonScenes(int columns, int rows);
// Frames of a game in turn: a map, then nothing changed, goblins moving over it, the heads-up
// display changing, a bullet between cells, the map scrolling by a cell and by a fraction, a
// panel framed in box drawing with text beyond ASCII appearing and changing, a card of text on
// coloured backgrounds appearing and changing colour.
std::vector<Scene> gameFrames(int columns, int rows);
// Frames in which a shape with a label drawn over it appears on a map, moves and goes again.
std::vector<Scene> overlayFrames(int columns, int rows);
// Scenes of characters on whole cells only, which every back end shows cell for cell as the display
// manager's cell mirror holds them: full and sparse grids, overlaps, a game's frames, the panel
// beyond ASCII.
std::vector<Scene> wholeCellScenes(int columns, int rows);
// A panel framed in box drawing, shaded, with text in several alphabets, drawn over `under` with
// its top-left corner at `corner`; `line` is the text of its second line.
Scene panelScene(const std::string& name, Scene under, gv::Vector corner, const std::string& line);
// The comparison scenes, then the game's frames.
std::vector<Scene> allScenes(int columns, int rows);

// Draws the scene through the display manager (and gv::Shape).
void drawBatched(const Scene& scene);
// Draws the scene the straightforward way, one rectangle and one text per character. With `layer`
// (as large as the target), the characters before the first shape go into it, cleared to the
// background, and it is copied onto the target: the display manager keeps those characters in a
// texture too, and a texture's pixel format may round the blending of a glyph's edge differently
// from the window's.
void drawStraight(const Scene& scene, StraightDrawing& straight, sf::RenderTarget& target,
                  sf::RenderTexture* layer = nullptr);
