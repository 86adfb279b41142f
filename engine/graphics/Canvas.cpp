/*
 * Stores the grid row after row in one vector, cell (x, y) at index y * width + x, so rows and
 * whole grids can be handled as blocks of memory. Sizes and row numbers are checked here before
 * memory is touched.
 */
#include "engine/graphics/Canvas.h"

#include <algorithm>
#include <cstring>

namespace engine {

Canvas::Canvas(int width, int height) {
    resize(width, height);
}

void Canvas::resize(int newWidth, int newHeight) {
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    // Every cell becomes blank, even when the size stays the same; a negative size counts as 0.
    cells.assign(static_cast<size_t>(width * height), Cell{});
}

// Cells are plain bytes, so whole rows are copied and compared as memory.
static_assert(sizeof(Cell) == 2);

// One blank cell, then the blank part doubled by memory copies until it covers the grid.
void Canvas::clear() {
    if (cells.empty()) {
        return;
    }
    cells[0] = Cell{};
    size_t done = 1;
    while (done < cells.size()) {
        // On 80 x 24 = 1920 cells the blank part grows 1, 2, 4 up to 1024, then a last chunk of
        // 896 ends it. A chunk is at most the part already done, so source and target do not
        // overlap.
        const size_t chunk = std::min(done, cells.size() - done);
        std::memcpy(cells.data() + done, cells.data(), chunk * sizeof(Cell));
        done += chunk;
    }
}

void Canvas::copyRow(const Canvas& source, int fromRow, int row) {
    if (source.width != width || fromRow < 0 || fromRow >= source.height || row < 0 ||
        row >= height) {
        return;
    }
    std::memcpy(cells.data() + static_cast<size_t>(row * width),
                source.cells.data() + static_cast<size_t>(fromRow * width),
                static_cast<size_t>(width) * sizeof(Cell));
}

bool Canvas::sameRow(const Canvas& other, int y) const {
    // Differing widths, or a row that either grid lacks, count as not the same.
    if (other.width != width || y < 0 || y >= height || y >= other.height) {
        return false;
    }
    const size_t start = static_cast<size_t>(y * width);
    return std::memcmp(cells.data() + start, other.cells.data() + start,
                       static_cast<size_t>(width) * sizeof(Cell)) == 0;
}

bool Canvas::operator==(const Canvas& other) const {
    return width == other.width && height == other.height &&
           (cells.empty() ||
            std::memcmp(cells.data(), other.cells.data(), cells.size() * sizeof(Cell)) == 0);
}

std::string Canvas::rowText(int y) const {
    if (y < 0 || y >= height) {
        return {};
    }
    std::string row;
    row.reserve(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        row.push_back(at(x, y).ch);
    }
    // In an all-blank row the search returns npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

} // namespace engine
