/*
 * Shows frames on the page row by row, keeping the last one sent so that only rows that differ go
 * out again. A window too small for the grid gets the size line instead. Either way the matching
 * text goes to the live region. Opening, a resize and the size line set redrawAll, which makes the
 * next frame go out whole.
 */
#include "engine/web/WebDisplay.h"

#include "engine/graphics/Color.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/web/PageBridge.h"

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr signed char PLAIN_TEXT = Color::WHITE;

} // namespace

WebDisplay::WebDisplay(int width, int height)
    : width(width), height(height), windowColumns(width), windowRows(height), shown(width, height) {
}

int WebDisplay::open() {
    readWindowSize();
    redrawAll = true;
    sizeLineShown = false;
    return 0;
}

void WebDisplay::readWindowSize() {
    windowColumns = page::windowColumns();
    windowRows = page::windowRows();
}

bool WebDisplay::isLargeEnough() const {
    return windowColumns >= width && windowRows >= getSmallestRows();
}

void WebDisplay::onResize() {
    readWindowSize();
    redrawAll = true;
    sizeLineShown = false;
}

void WebDisplay::present(const Canvas& frame) {
    if (!isLargeEnough()) {
        showSizeLine();
        return;
    }
    sizeLineShown = false;
    // A folded frame has fewer rows than the grid. The kept copy takes the new height before rows
    // are compared, and the page gets a new row count.
    if (frame.getHeight() != shown.getHeight()) {
        shown.resize(width, frame.getHeight());
        redrawAll = true;
    }
    if (!redrawAll && frame == shown) {
        return;
    }
    if (redrawAll) {
        page::setRowCount(frame.getHeight());
    }
    for (int y = 0; y < frame.getHeight(); ++y) {
        if (redrawAll || !frame.sameRow(shown, y)) {
            sendRow(frame, y);
        }
    }
    shown = frame;
    redrawAll = false;
    if (speech) {
        say(frame.getHeight() == height ? speech(frame) : speech(unfolded(frame)));
    }
}

void WebDisplay::sendRow(const Canvas& frame, int y) {
    std::vector<char> chars(static_cast<size_t>(width));
    std::vector<signed char> colors(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const Cell& cell = frame.at(x, y);
        chars[static_cast<size_t>(x)] = cell.ch;
        colors[static_cast<size_t>(x)] = static_cast<signed char>(cell.color & 7);
    }
    page::setRow(y, chars.data(), colors.data(), width);
}

void WebDisplay::showSizeLine() {
    // The question is compared too, as it can change while the window keeps its size; a new size
    // clears sizeLineShown through onResize().
    if (sizeLineShown && questionShown == getSizeScreenQuestion()) {
        return;
    }
    questionShown = getSizeScreenQuestion();
    const std::vector<std::string> rows = sizeScreenRows(windowColumns, windowRows);
    page::setRowCount(static_cast<int>(rows.size()));
    std::string speech;
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::vector<signed char> colors(rows[y].size(), PLAIN_TEXT);
        page::setRow(static_cast<int>(y), rows[y].data(), colors.data(),
                     static_cast<int>(rows[y].size()));
        speech += (y == 0 ? "" : "\n") + rows[y];
    }
    say(speech);
    sizeLineShown = true;
    // The page's rows no longer hold what `shown` says, so comparing against it would leave parts
    // of the size line standing.
    redrawAll = true;
}

void WebDisplay::say(const std::string& text) {
    // A redraw with the same text leaves the live region alone.
    if (text == spoken) {
        return;
    }
    spoken = text;
    page::speak(text.c_str());
}

Canvas WebDisplay::unfolded(const Canvas& frame) const {
    Canvas grid(width, height);
    const std::vector<int> rows = GraphicsManager::getInstance().getRowMap().shownRows(windowRows);
    // Entry i of `rows` is the grid row that frame row i came from: with 0, 2, 3 the frame's row 1
    // goes back to grid row 2. Both bounds are checked because the list is worked out from the
    // window, not from the frame.
    for (int row = 0; row < frame.getHeight() && row < static_cast<int>(rows.size()); ++row) {
        grid.copyRow(frame, row, rows[static_cast<size_t>(row)]);
    }
    return grid;
}

} // namespace engine
