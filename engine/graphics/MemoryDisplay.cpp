/*
 * Stands in for a window by storing a copy of each frame presented and a pretended window size, so
 * the picture stays readable after the caller reuses its canvas.
 */
#include "engine/graphics/MemoryDisplay.h"

namespace engine {

MemoryDisplay::MemoryDisplay(int width, int height)
    : gridWidth(width), gridHeight(height), frame(width, height), windowColumns(width),
      windowRows(height) {}

bool MemoryDisplay::isLargeEnough() const {
    return windowColumns >= gridWidth && windowRows >= getSmallestRows();
}

void MemoryDisplay::present(const Canvas& newFrame) {
    frame = newFrame;
    ++presents;
}

void MemoryDisplay::setWindowSize(int columns, int rows) {
    // Only the numbers change; the stored frame keeps its rows until the next present.
    windowColumns = columns;
    windowRows = rows;
}

std::string MemoryDisplay::getText() const {
    std::string text;
    for (int y = 0; y < frame.getHeight(); ++y) {
        text += frame.rowText(y);
        text += '\n';
    }
    return text;
}

} // namespace engine
