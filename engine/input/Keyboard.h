#pragma once

#include <chrono>
#include <string>

namespace engine {

// Where key presses come from: the terminal, or a script for tests. A key is its character
// code (0-255), or one of the named keys below.
class Keyboard {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr int NO_KEY = -1;
    // Not a key: the window changed size.
    static constexpr int RESIZE = -2;
    // Not a key: no key can ever come again (the terminal is gone); getError() says why.
    static constexpr int END_OF_INPUT = -3;

    static constexpr int ESCAPE = 27;
    static constexpr int UP = 0x100;
    static constexpr int DOWN = 0x101;
    static constexpr int RIGHT = 0x102;
    static constexpr int LEFT = 0x103;
    static constexpr int HOME = 0x104;
    static constexpr int END = 0x105;
    static constexpr int INSERT = 0x106;
    static constexpr int DELETE = 0x107;
    static constexpr int PAGE_UP = 0x108;
    static constexpr int PAGE_DOWN = 0x109;
    // F1 to F12: functionKey(1) to functionKey(12).
    static constexpr int functionKey(int number) { return 0x110 + number - 1; }

    virtual ~Keyboard() = default;
    virtual int open() { return 0; }
    virtual void close() {}
    // The next pending key, or NO_KEY at once when there is none; never waits.
    virtual int readKey() = 0;
    // Waits until a key (or a resize) is pending, a signal arrives or the deadline (on the
    // frame loop's clock) passes, whichever comes first; returns at once when a key is already
    // pending. True when it returns before the deadline.
    virtual bool waitForKey(TimePoint deadline) = 0;

    const std::string& getError() const { return error; }

protected:
    void setError(std::string why) { error = std::move(why); }

private:
    std::string error;
};

} // namespace engine
