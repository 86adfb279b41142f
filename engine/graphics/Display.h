#pragma once

#include <string>
#include <vector>

namespace engine {

class Canvas;

// Where frames are shown: the terminal, or memory for tests. The game sees a fixed grid of
// getWidth() x getHeight() cells whatever the backend. A window with fewer rows than the grid,
// but at least getSmallestRows(), is given the grid with its foldable rows left out (RowMap).
class Display {
public:
    virtual ~Display() = default;

    // 0 when the display can be used; otherwise -1 and getError() says why.
    virtual int open() { return 0; }
    virtual void close() {}

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    // Rows of the window the grid is shown in.
    virtual int getWindowRows() const { return getHeight(); }
    // The fewest window rows that still show every row the game draws on.
    int getSmallestRows() const { return smallestRows > 0 ? smallestRows : getHeight(); }
    void setSmallestRows(int rows) { smallestRows = rows; }

    // False while the window is too small for the grid: the game holds until it is not.
    virtual bool isLargeEnough() const { return true; }
    // A question the game waits on (leaving it), shown on the size screen while the window
    // is too small; empty for none.
    void setSizeScreenQuestion(std::string text) { sizeScreenQuestion = std::move(text); }
    const std::string& getSizeScreenQuestion() const { return sizeScreenQuestion; }
    // What a window of `columns` x `rows` cells too small for the grid shows, top down: the size
    // it needs and the size it has, then the question, when there is one.
    std::vector<std::string> sizeScreenRows(int columns, int rows) const;

    // The frame has the grid's width and the grid's height, or the window's when that is less.
    virtual void present(const Canvas& frame) = 0;

    virtual void onResize() {}
    // Gives the terminal back while the process is stopped (Ctrl-Z), and takes it again.
    virtual void suspend() {}
    virtual void resume() {}

    const std::string& getError() const { return error; }

protected:
    void setError(std::string why) { error = std::move(why); }

private:
    std::string error;
    std::string sizeScreenQuestion;
    int smallestRows = 0;
};

} // namespace engine
