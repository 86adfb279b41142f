#pragma once

#include "engine/core/IVector.h"
#include "engine/core/Manager.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/RowMap.h"
#include "engine/objects/ViewObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Display;
class Sprite;

// Draws into a back buffer of the display's size; swapBuffers shows the frame. A window with
// fewer rows than the grid is shown the grid through a RowMap for its height, which leaves out
// rows the game has declared foldable; the game still draws on the whole grid.
//
// Screen rules: a negative coordinate counts from the far edge (x = -k is column W-k);
// a line of text never leaves the screen sideways (it is shifted to fit); rows off the
// screen are not drawn; a text wider than the screen is wrapped at spaces onto the rows
// below, each row aligned the same way.
class GraphicsManager : public Manager {
public:
    static GraphicsManager& getInstance();

    // The display to open at startUp; the manager owns it.
    void setDisplay(std::unique_ptr<Display> newDisplay);
    Display* getDisplay() const { return display.get(); }

    // Opens the display; -1 when it cannot be used (getError() says why).
    int startUp() override;
    void shutDown() override;
    const std::string& getError() const { return error; }

    // Rows of the grid no screen of the game ever draws on; they may be left out of a shorter
    // window. None until declared; shutDown forgets them.
    void setFoldableRows(const std::vector<RowBand>& bands);
    const RowMap& getRowMap() const { return rowMap; }

    int getHorizontal() const { return frame.getWidth(); }
    int getVertical() const { return frame.getHeight(); }
    IVector resolve(IVector position) const;

    int drawCh(IVector position, char ch, int color);
    // justification: 0 starts the text at the position, 1 centres it there, 2 ends it there.
    int drawString(IVector position, int justification, const std::string& text, int color);
    int drawString(IVector position, Justification justification, const std::string& text,
                   int color) {
        return drawString(position, static_cast<int>(justification), text, color);
    }
    void drawSprite(IVector position, const Sprite& sprite, int color);

    // Shows the frame drawn and starts an empty one; true when a cell differs from the frame
    // shown before.
    bool swapBuffers();
    // Shows the last frame again, as it was (while the game holds).
    void showAgain();
    // Empties the frame being drawn without showing it (a frame drawn only to be looked at).
    void clearFrame() { frame.clear(); }
    const Canvas& getBackBuffer() const { return frame; }
    // The whole grid of the frame shown last, before any rows were left out of it.
    const Canvas& getShownFrame() const { return shown; }

    bool isScreenLargeEnough() const;
    void onResize();
    void suspend();
    void resume();

    // View locations (ViewLocation): the anchor on the screen and the alignment of the text.
    static IVector anchorOf(int location);
    static Justification justificationOf(int location);

private:
    GraphicsManager();
    void applyRowMap();
    // Gives the display the grid, or the rows of it the window's height has room for.
    void present(const Canvas& grid);

    std::unique_ptr<Display> display;
    Canvas frame;
    Canvas shown;
    std::string error;
    std::vector<RowBand> foldableRows;
    RowMap rowMap;
    int mappedWindowRows = -1;
    std::vector<int> mappedRows;
    Canvas folded;
};

} // namespace engine
