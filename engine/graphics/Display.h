#pragma once

#include <string>

namespace engine {

class Canvas;

// Where frames are shown: the terminal, or memory for tests. The game sees a fixed grid of
// getWidth() x getHeight() cells whatever the backend.
class Display {
public:
    virtual ~Display() = default;

    // 0 when the display can be used; otherwise -1 and getError() says why.
    virtual int open() { return 0; }
    virtual void close() {}

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    // False while the window is too small for the grid: the game holds until it is not.
    virtual bool isLargeEnough() const { return true; }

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
};

} // namespace engine
