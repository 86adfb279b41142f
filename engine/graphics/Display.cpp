#include "engine/graphics/Display.h"

namespace engine {

std::vector<std::string> Display::sizeScreenRows(int columns, int rows) const {
    std::vector<std::string> lines = {"Please enlarge the window to " + std::to_string(getWidth()) +
                                      " x " + std::to_string(getSmallestRows()) + " (it is " +
                                      std::to_string(columns) + " x " + std::to_string(rows) +
                                      ")."};
    if (!sizeScreenQuestion.empty()) {
        lines.push_back(sizeScreenQuestion);
    }
    return lines;
}

} // namespace engine
