#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

namespace gv {

// A text copy of the window's character grid, so that tests can read what a frame showed without
// reading pixels. Two grids: the one being drawn and the one last shown.
class CellMirror {
public:
    // Both grids blank: spaces in `blankColor`.
    void reset(int width, int height, sf::Color blankColor);

    // Records `character` at the cell nearest to the view position (x, y); outside the grid it is
    // ignored. A later character in the same cell replaces an earlier one, as on screen.
    void record(float x, float y, char character, sf::Color color);
    // The grid being drawn becomes the one shown; drawing starts again on a blank grid.
    void present();

    // The shown character and colour at cell (x, y); a space in the blank colour outside the grid.
    char getCharacter(int x, int y) const;
    sf::Color getColor(int x, int y) const;
    // Row y of the shown grid as a string; empty outside the grid.
    std::string getRow(int y) const;

private:
    bool contains(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    sf::Color blankColor_;
    // Row-major, one entry per cell.
    std::string drawingCharacters_;
    std::vector<sf::Color> drawingColors_;
    std::string shownCharacters_;
    std::vector<sf::Color> shownColors_;
};

} // namespace gv
