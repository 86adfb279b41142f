#pragma once

#include "engine/graphics/Canvas.h"
#include "engine/graphics/Display.h"

#include <functional>
#include <string>

namespace engine {

// The screen of a web page: rows of text in the page (not a picture), each sent to the page
// only when it changed. The window's size is counted in the font's character cells; a window
// with fewer rows than the grid is given the folded grid as a short terminal is, and one too
// small for that gets one line saying the size it needs and the size it has, with the question
// the game waits on (leaving it) under it.
//
// A speech, when set, picks from each new frame (always the whole grid, unfolded) the line a
// player must read to act; the page's live region says it whenever it changes.
class WebDisplay : public Display {
public:
    using Speech = std::function<std::string(const Canvas& grid)>;

    WebDisplay(int width, int height);

    int open() override;
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getWindowRows() const override { return windowRows; }
    bool isLargeEnough() const override;
    void present(const Canvas& frame) override;
    void onResize() override;

    void setSpeech(Speech newSpeech) { speech = std::move(newSpeech); }

private:
    void readWindowSize();
    void sendRow(const Canvas& frame, int y);
    void showSizeLine();
    void say(const std::string& text);
    // The frame with its folded rows put back (blank) where the grid has them.
    Canvas unfolded(const Canvas& frame) const;

    int width;
    int height;
    int windowColumns;
    int windowRows;
    Canvas shown;
    bool redrawAll = true;
    bool sizeLineShown = false;
    // The question shown under the size line; empty for none.
    std::string questionShown;
    Speech speech;
    std::string spoken;
};

} // namespace engine
