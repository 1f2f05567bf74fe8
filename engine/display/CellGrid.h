#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "engine/world/Vector.h"

namespace gv {

// What one character cell shows: a code point, its ink and its background.
struct GridCell {
    char32_t character = U' ';
    sf::Color foreground = sf::Color::White;
    sf::Color background = sf::Color::Black;

    // Equal when they look the same: two spaces on the same background are equal whatever their ink.
    bool operator==(const GridCell& other) const;
    bool operator!=(const GridCell& other) const { return !(*this == other); }
};

// The frame being drawn and the frame shown, cell by cell: the display manager's text copy of
// every frame, whatever shows it, and the picture of a device that keeps it (a terminal), so
// that presenting writes only the cells that differ.
class CellGrid {
public:
    // Both frames blank in `background`, and the device's picture unknown: the first frame
    // counts every cell as changed.
    void reset(int columns, int rows, sf::Color background);

    // Draws at the cell nearest to `position`; outside the grid nothing happens.
    void draw(Vector position, const GridCell& cell);
    // Lays `color` over cell (column, row) as a shape does: opaque colours cover the cell,
    // translucent ones tint its character and background. Outside the grid nothing happens.
    void paint(int column, int row, sf::Color color);

    // Indexes (row * columns + column), in order, of the drawn cells that differ from what the
    // device shows.
    std::vector<int> changedCells() const;
    // The device now shows the drawn frame; drawing starts again on a blank one.
    void present();
    // The device's picture was lost (cleared, resized): the next frame counts every cell as changed.
    void invalidate();

    // The cell drawn so far in this frame nearest to `position`; a blank one outside the grid.
    const GridCell& drawnAt(Vector position) const;

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    const GridCell& drawn(int index) const { return drawing_[static_cast<std::size_t>(index)]; }
    // The shown cell (column, row); a blank one outside the grid.
    const GridCell& shown(int column, int row) const;
    // Row `row` of the shown frame as UTF-8 text; empty outside the grid.
    std::string shownRow(int row) const;

private:
    bool contains(int column, int row) const;
    GridCell& cellAt(int column, int row);
    // The cell nearest to `position`, or null outside the grid.
    GridCell* cellNearest(Vector position);

    int columns_ = 0;
    int rows_ = 0;
    GridCell blank_;
    bool shownKnown_ = false;
    std::vector<GridCell> drawing_;
    std::vector<GridCell> shown_;
};

} // namespace gv
