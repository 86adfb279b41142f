#pragma once

#include "engine/graphics/Canvas.h"
#include "engine/graphics/Display.h"

#include <string>

namespace engine {

// Keeps the last frame presented, for tests and tools that read the screen as text.
class MemoryDisplay : public Display {
public:
    MemoryDisplay(int width, int height);

    int getWidth() const override { return gridWidth; }
    int getHeight() const override { return gridHeight; }
    int getWindowRows() const override { return windowRows; }
    bool isLargeEnough() const override;
    void present(const Canvas& newFrame) override;

    // Pretends the window around the grid is this big.
    void setWindowSize(int columns, int rows);

    // The frame presented last: the grid, or the rows of it the window shows.
    const Canvas& getFrame() const { return frame; }
    // The screen as text: one line per row, trailing spaces removed.
    std::string getText() const;
    std::string getRow(int y) const { return frame.rowText(y); }
    char charAt(int x, int y) const { return frame.at(x, y).ch; }
    int colorAt(int x, int y) const { return frame.at(x, y).color; }
    long getPresentCount() const { return presents; }

private:
    int gridWidth;
    int gridHeight;
    Canvas frame;
    int windowColumns;
    int windowRows;
    long presents = 0;
};

} // namespace engine
