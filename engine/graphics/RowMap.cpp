/*
 * Works out which grid rows a window of a given height shows. The constructor turns the foldable
 * bands into lists of distinct rows inside the grid and counts them; shownRows then shortens those
 * lists one row at a time until the rest fits, and returns the surviving rows in order.
 */
#include "engine/graphics/RowMap.h"

#include <algorithm>

namespace engine {

RowMap::RowMap(int gridRows, const std::vector<RowBand>& foldable)
    : gridRows(std::max(gridRows, 0)) {
    std::vector<bool> claimed(static_cast<size_t>(this->gridRows), false);
    for (const RowBand& band : foldable) {
        std::vector<int> rows;
        for (int row = std::max(band.first, 0); row <= std::min(band.last, this->gridRows - 1);
             ++row) {
            if (!claimed[static_cast<size_t>(row)]) {
                claimed[static_cast<size_t>(row)] = true;
                rows.push_back(row);
            }
        }
        if (!rows.empty()) {
            foldableCount += static_cast<int>(rows.size());
            bands.push_back(std::move(rows));
        }
    }
}

std::vector<int> RowMap::shownRows(int windowRows) const {
    // With 24 rows of which 5 fold, a window of 10 gives 19, one of 21 gives 21 and one of 30
    // gives 24.
    const int height = std::clamp(windowRows, getSmallestRows(), gridRows);
    // How many rows of each band stay: the longest band gives up one row at a time.
    std::vector<size_t> kept;
    for (const std::vector<int>& band : bands) {
        kept.push_back(band.size());
    }
    // At most foldableCount rows are folded, so the longest band still has a row to give. Bands of
    // 3 and 2 rows that fold two end as 1 and 2.
    for (int toFold = gridRows - height; toFold > 0; --toFold) {
        auto longest = std::max_element(kept.begin(), kept.end());
        --*longest;
    }
    std::vector<bool> shown(static_cast<size_t>(gridRows), true);
    for (size_t i = 0; i < bands.size(); ++i) {
        // A band folds from its bottom: its first kept[i] rows stay.
        for (size_t j = kept[i]; j < bands[i].size(); ++j) {
            shown[static_cast<size_t>(bands[i][j])] = false;
        }
    }
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    for (int row = 0; row < gridRows; ++row) {
        if (shown[static_cast<size_t>(row)]) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace engine
