#pragma once

#include <chrono>

namespace engine {

// Where the frame loop reads the time: the steady clock, or a virtual one in tests.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Waits until `when`, keys or no keys; a signal that the process handles may end the wait
    // early.
    virtual void sleepUntil(TimePoint when) = 0;
};

} // namespace engine
