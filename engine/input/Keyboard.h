#pragma once

#include <chrono>

namespace engine {

// Where key presses come from: the terminal, or a script for tests.
class Keyboard {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr int NO_KEY = -1;
    // Not a key: the window changed size.
    static constexpr int RESIZE = -2;

    virtual ~Keyboard() = default;
    virtual int open() { return 0; }
    virtual void close() {}
    // The next pending key, or NO_KEY at once when there is none; never waits.
    virtual int readKey() = 0;
    // Waits until a key (or a resize) is pending, a signal arrives or the deadline (on the
    // frame loop's clock) passes, whichever comes first; returns at once when a key is already
    // pending. True when it returns before the deadline.
    virtual bool waitForKey(TimePoint deadline) = 0;
};

} // namespace engine
