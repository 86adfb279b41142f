#pragma once

#include "engine/graphics/Canvas.h"
#include "engine/graphics/Display.h"

#include <string>

struct screen;

namespace engine {

// The real terminal, through curses. The frame is centred in the window; only the cells that
// changed since the last frame are sent. While the window is too small even for the grid with
// its foldable rows left out, one line says the size needed and the size there is, and the
// line under it the question the game waits on, if any (see Display::setSizeScreenQuestion).
//
// The terminal is given back on every way out: close(), exit() (an atexit hook), the
// signals the frame loop handles, and crash signals (see Signals).
class CursesDisplay : public Display {
public:
    CursesDisplay(int width, int height);
    ~CursesDisplay() override;

    int open() override;
    void close() override;

    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getWindowRows() const override;
    bool isLargeEnough() const override;
    void present(const Canvas& frame) override;
    void onResize() override;
    void suspend() override;
    void resume() override;

private:
    bool checkTerminal(std::string& escapes);
    void showSizeLine();
    void parkCursor();
    void turnOffFlowControl();
    void takeTerminalSize();

    int width;
    int height;
    screen* session = nullptr;
    bool colors = false;
    // The colour pair and brightening of each engine colour (see TerminalColor).
    unsigned colorAttributes[8] = {};
    bool alternateScreen = true;
    bool cursorHidden = true;
    // Written after the terminal is given back, where there is no alternate screen.
    std::string clearAtExit;
    Canvas shown;
    bool redrawAll = true;
    bool sizeLineShown = false;
    std::string questionShown;
};

} // namespace engine
