/*
 * Drawing calls resolve their position against the grid, clip it and write into frame. swapBuffers
 * then sends frame to the display, keeps it as shown for showAgain, and hands the older buffer
 * back blank for the next frame. On the way out, present drops foldable rows if the window is too
 * short for the grid. The row map depends on the grid's height and the declared bands, so
 * applyRowMap must run after either changes.
 */
#include "engine/graphics/GraphicsManager.h"

#include "engine/graphics/Display.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/ViewLocation.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Splits at spaces into lines of at most `width` characters; a longer word is cut.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    // With a limit of 0 the loop below would not advance.
    if (width <= 0) {
        return lines;
    }
    const size_t limit = static_cast<size_t>(width);
    if (text.size() <= limit) {
        lines.push_back(text);
        return lines;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t remaining = text.size() - start;
        if (remaining <= limit) {
            lines.push_back(text.substr(start));
            break;
        }
        // The search starts one past the last character that fits, so a space right there still
        // allows a full line. "one two three" at width 7 finds the space at 7 and gives "one two",
        // then "three".
        size_t cut = text.rfind(' ', start + limit);
        // No space after the line's first character: the word is cut at the limit, which also
        // avoids an empty line.
        if (cut == std::string::npos || cut <= start) {
            lines.push_back(text.substr(start, limit));
            start += limit;
            continue;
        }
        lines.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    return lines;
}

} // namespace

// Until a display is opened the grid measures 80 x 24; folded gets its size when it is first
// needed.
GraphicsManager::GraphicsManager() : frame(80, 24), shown(80, 24), folded(0, 0) {
    setType("GraphicsManager");
}

GraphicsManager& GraphicsManager::getInstance() {
    static GraphicsManager* instance = new GraphicsManager();
    return *instance;
}

void GraphicsManager::setDisplay(std::unique_ptr<Display> newDisplay) {
    // Closed while it still exists, since the assignment below destroys it. The new display stays
    // unopened until startUp.
    if (display) {
        display->close();
    }
    display = std::move(newDisplay);
}

int GraphicsManager::startUp() {
    error.clear();
    if (!display) {
        error = "no display to draw on";
        return -1;
    }
    if (display->open() != 0) {
        error = display->getError();
        return -1;
    }
    frame.resize(display->getWidth(), display->getHeight());
    shown.resize(display->getWidth(), display->getHeight());
    // Comes after the resize because the map is built from the frame's height.
    applyRowMap();
    return Manager::startUp();
}

void GraphicsManager::shutDown() {
    if (display) {
        display->close();
    }
    foldableRows.clear();
    // With the bands gone, the display's smallest row count returns to the full grid height.
    applyRowMap();
    Manager::shutDown();
}

void GraphicsManager::setFoldableRows(const std::vector<RowBand>& bands) {
    foldableRows = bands;
    applyRowMap();
}

void GraphicsManager::applyRowMap() {
    rowMap = RowMap(getVertical(), foldableRows);
    // Forces present to ask the new map for its rows even if the window's height has not changed.
    mappedWindowRows = -1;
    if (display) {
        display->setSmallestRows(rowMap.getSmallestRows());
    }
}

void GraphicsManager::present(const Canvas& grid) {
    if (!display) {
        return;
    }
    const int windowRows = display->getWindowRows();
    // The grid also goes out whole when nothing can fold, since leaving rows out would then gain
    // nothing. With 24 rows of which 3 fold, a window of 22 gets past this test.
    if (windowRows >= grid.getHeight() || rowMap.getSmallestRows() >= grid.getHeight()) {
        display->present(grid);
        return;
    }
    // The chosen rows depend only on the window's height, so they are reused until it changes.
    if (windowRows != mappedWindowRows) {
        mappedRows = rowMap.shownRows(windowRows);
        mappedWindowRows = windowRows;
    }
    const int rows = static_cast<int>(mappedRows.size());
    if (folded.getWidth() != grid.getWidth() || folded.getHeight() != rows) {
        folded.resize(grid.getWidth(), rows);
    }
    // Each row of folded is overwritten, so nothing of the previous picture needs clearing.
    for (int row = 0; row < rows; ++row) {
        folded.copyRow(grid, mappedRows[static_cast<size_t>(row)], row);
    }
    display->present(folded);
}

IVector GraphicsManager::resolve(IVector position) const {
    int x = position.getX();
    int y = position.getY();
    // On 80 columns x = -1 becomes 79, the last column. x = -100 becomes -20, still off the
    // screen, so callers must clip the result.
    return {x < 0 ? getHorizontal() + x : x, y < 0 ? getVertical() + y : y};
}

int GraphicsManager::drawCh(IVector position, char ch, int color) {
    IVector cell = resolve(position);
    if (cell.getX() < 0 || cell.getY() < 0 || cell.getX() >= getHorizontal() ||
        cell.getY() >= getVertical()) {
        return -1;
    }
    frame.set(cell.getX(), cell.getY(), ch, color);
    return 0;
}

namespace {

// Control characters would move the terminal's cursor; they are shown as '?'.
char shown(char ch) {
    return (ch >= 32 && ch < 127) ? ch : '?';
}

// One row of text placed by the justification and shifted to fit between the edges.
void drawLine(Canvas& frame, int x, int row, int justification, std::string_view line, int color) {
    const int width = frame.getWidth();
    const int length = static_cast<int>(line.size());
    if (justification == 1) {
        // Five characters centred at 40 start at 38 and cover 38 to 42; right-justified at 79 they
        // cover 75 to 79.
        x -= length / 2;
    } else if (justification == 2) {
        x -= length - 1;
    }
    if (x + length > width) {
        x = width - length;
    }
    // Checked after the right edge, so a line wider than the frame starts at column 0 and loses
    // its end instead of its beginning.
    if (x < 0) {
        x = 0;
    }
    if (row < 0 || row >= frame.getHeight()) {
        return;
    }
    // Together with the row check this keeps every cell inside the grid, as put requires.
    const int end = std::min(x + length, width);
    for (int column = x; column < end; ++column) {
        frame.put(column, row, shown(line[static_cast<size_t>(column - x)]), color);
    }
}

} // namespace

int GraphicsManager::drawString(IVector position, int justification, const std::string& text,
                                int color) {
    const int width = getHorizontal();
    IVector anchor = resolve(position);
    // Most texts fit on one row: drawn straight from the text, nothing copied.
    if (width > 0 && text.size() <= static_cast<size_t>(width)) {
        drawLine(frame, anchor.getX(), anchor.getY(), justification, text, color);
        return 0;
    }
    int row = anchor.getY();
    // Each line is justified from the same anchor column; rows that run past the bottom are
    // dropped by drawLine.
    for (const std::string& line : wrap(text, width)) {
        drawLine(frame, anchor.getX(), row, justification, line, color);
        ++row;
    }
    return 0;
}

void GraphicsManager::drawSprite(IVector position, const Sprite& sprite, int color) {
    IVector corner = resolve(position);
    // Clips the sprite's own columns once for all rows. On 80 columns a sprite 5 wide at x = -2
    // has its corner at 78, so only its columns 0 and 1 are drawn.
    const int left = std::max(0, -corner.getX());
    const int right = std::min(sprite.getWidth(), getHorizontal() - corner.getX());
    for (int y = 0; y < sprite.getHeight(); ++y) {
        const int row = corner.getY() + y;
        if (row < 0 || row >= getVertical()) {
            continue;
        }
        const std::string& cells = sprite.getRow(y);
        for (int x = left; x < right; ++x) {
            char ch = cells[static_cast<size_t>(x)];
            // Spaces are transparent: what was drawn there earlier stays visible.
            if (ch != ' ') {
                frame.put(corner.getX() + x, row, ch, color);
            }
        }
    }
}

bool GraphicsManager::swapBuffers() {
    // Must be compared before the swap, while shown still holds the previous frame. The result
    // does not decide whether the frame is presented.
    const bool changed = !(frame == shown);
    present(frame);
    // Exchanges the two buffers without copying cells; frame then holds the older picture, which
    // is why it is cleared next.
    std::swap(frame, shown);
    frame.clear();
    return changed;
}

void GraphicsManager::showAgain() {
    present(shown);
}

bool GraphicsManager::isScreenLargeEnough() const {
    // Having no display counts as large enough, so the game is not held.
    return !display || display->isLargeEnough();
}

void GraphicsManager::onResize() {
    if (display) {
        display->onResize();
    }
}

void GraphicsManager::suspend() {
    if (display) {
        display->suspend();
    }
}

void GraphicsManager::resume() {
    if (display) {
        display->resume();
    }
}

// Columns are worked out here, but the bottom rows are returned as -1 and become the last row in
// resolve. On an 80 x 24 grid CENTRE is (40, 12). BOTTOM_RIGHT takes the default branch.
IVector GraphicsManager::anchorOf(int location) {
    const GraphicsManager& graphics = getInstance();
    const int right = graphics.getHorizontal() - 1;
    const int centre = graphics.getHorizontal() / 2;
    switch (location) {
    case ViewLocation::TOP_LEFT:
        return {0, 0};
    case ViewLocation::TOP_CENTRE:
        return {centre, 0};
    case ViewLocation::TOP_RIGHT:
        return {right, 0};
    case ViewLocation::MESSAGE_LINE:
        return {centre, 2};
    case ViewLocation::LEFT_MARGIN:
        return {0, graphics.getVertical() / 2};
    case ViewLocation::CENTRE:
        return {centre, graphics.getVertical() / 2};
    case ViewLocation::BOTTOM_LEFT:
        return {0, -1};
    case ViewLocation::BOTTOM_CENTRE:
        return {centre, -1};
    default:
        return {right, -1};
    }
}

Justification GraphicsManager::justificationOf(int location) {
    switch (location) {
    case ViewLocation::TOP_RIGHT:
    case ViewLocation::BOTTOM_RIGHT:
        return Justification::Right;
    case ViewLocation::TOP_CENTRE:
    case ViewLocation::MESSAGE_LINE:
    case ViewLocation::CENTRE:
    case ViewLocation::BOTTOM_CENTRE:
        return Justification::Centre;
    default:
        return Justification::Left;
    }
}

} // namespace engine
