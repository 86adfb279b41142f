#pragma once

#include "engine/graphics/Color.h"

#include <string>
#include <vector>

namespace engine {

struct Cell {
    char ch = ' ';
    signed char color = Color::WHITE;
    bool operator==(const Cell& other) const = default;
};

// A grid of character cells, the picture of one frame.
class Canvas {
public:
    Canvas(int width, int height);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void resize(int newWidth, int newHeight);
    void clear();

    // Cells outside the grid are ignored.
    void set(int x, int y, char ch, int color) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            put(x, y, ch, color);
        }
    }
    // The cell must be inside the grid (callers that clip first).
    void put(int x, int y, char ch, int color) {
        cells[static_cast<size_t>(y * width + x)] = Cell{ch, static_cast<signed char>(color)};
    }
    const Cell& at(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
    // One row as text, trailing spaces removed.
    std::string rowText(int y) const;

    // Row `fromRow` of `source`, which has the same width, becomes row `row` of this grid.
    void copyRow(const Canvas& source, int fromRow, int row);

    bool sameRow(const Canvas& other, int y) const;
    bool operator==(const Canvas& other) const;

private:
    int width;
    int height;
    std::vector<Cell> cells;
};

} // namespace engine
