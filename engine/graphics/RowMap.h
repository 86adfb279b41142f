#pragma once

#include <vector>

namespace engine {

// Rows `first` to `last` of the grid, both included.
struct RowBand {
    int first = 0;
    int last = 0;
};

// How a window with fewer rows than the grid shows it: the grid's rows that stay, top to
// bottom. Only rows of the foldable bands (rows the game leaves blank on every screen) are
// left out, so every text keeps its column and its order. The longest band gives up a row
// first, so each band keeps one blank row for as long as the window has room for it; among
// bands of equal length the one listed first folds first. The map depends on the window's
// height alone.
class RowMap {
public:
    RowMap() = default;
    // Bands are clipped to the grid; a row listed again in a later band counts once.
    RowMap(int gridRows, const std::vector<RowBand>& foldable);

    int getGridRows() const { return gridRows; }
    // The fewest window rows that show every row that cannot fold.
    int getSmallestRows() const { return gridRows - foldableCount; }

    // The grid rows a window of `windowRows` rows shows, in order: all of them when the
    // window holds the grid, never fewer than getSmallestRows().
    std::vector<int> shownRows(int windowRows) const;

private:
    int gridRows = 0;
    int foldableCount = 0;
    std::vector<std::vector<int>> bands; // the rows of each band, top to bottom
};

} // namespace engine
