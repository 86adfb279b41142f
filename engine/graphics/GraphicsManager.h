#pragma once

#include "engine/core/IVector.h"
#include "engine/core/Manager.h"
#include "engine/graphics/Canvas.h"
#include "engine/objects/ViewObject.h"

#include <memory>
#include <string>

namespace engine {

class Display;
class Sprite;

// Draws into a back buffer of the display's size; swapBuffers shows the frame.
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

    int getHorizontal() const { return frame.getWidth(); }
    int getVertical() const { return frame.getHeight(); }
    IVector resolve(IVector position) const;

    int drawCh(IVector position, char ch, int color);
    // justification: 0 starts the text at the position, 1 centres it there, 2 ends it there.
    int drawString(IVector position, int justification, const std::string& text, int color);
    void drawSprite(IVector position, const Sprite& sprite, int color);

    // Shows the frame drawn and starts an empty one; true when a cell differs from the frame
    // shown before.
    bool swapBuffers();
    // Shows the last frame again, as it was (while the game holds).
    void showAgain();
    const Canvas& getBackBuffer() const { return frame; }

    bool isScreenLargeEnough() const;
    void onResize();
    void suspend();
    void resume();

    // View locations 0-8: the anchor on the screen and the alignment of the text.
    static IVector anchorOf(int location);
    static Justification justificationOf(int location);

private:
    GraphicsManager();

    std::unique_ptr<Display> display;
    Canvas frame;
    Canvas shown;
    std::string error;
};

} // namespace engine
