#pragma once

namespace engine {

// Where key presses come from: the terminal, or a script for tests.
class Keyboard {
public:
    static constexpr int NO_KEY = -1;
    // Not a key: the window changed size.
    static constexpr int RESIZE = -2;

    virtual ~Keyboard() = default;
    virtual int open() { return 0; }
    virtual void close() {}
    // The next pending key, or NO_KEY at once when there is none; never waits.
    virtual int readKey() = 0;
};

} // namespace engine
