/*
 * Composes the size screen's text; it asks for getSmallestRows() rather than the grid's height,
 * because a window that folds rows is already large enough.
 */
#include "engine/graphics/Display.h"

#include <cstdio>

namespace engine {

std::vector<std::string> Display::sizeScreenRows(int columns, int rows) const {
    char line[96];
    std::snprintf(line, sizeof line, "Please enlarge the window to %d x %d (it is %d x %d).",
                  getWidth(), getSmallestRows(), columns, rows);
    std::vector<std::string> lines = {line};
    if (!sizeScreenQuestion.empty()) {
        lines.push_back(sizeScreenQuestion);
    }
    return lines;
}

} // namespace engine
