#pragma once

#include "engine/core/Clock.h"

namespace engine {

// A clock that moves only when told to (tests): starts at its epoch and never goes back. A
// sleep on it is over at once, at its end: nothing arrives during it.
class VirtualClock : public Clock {
public:
    TimePoint now() const override { return time; }
    void sleepUntil(TimePoint when) override { advanceTo(when); }
    void advanceTo(TimePoint when) {
        if (when > time) {
            time = when;
        }
    }
    void advanceBy(std::chrono::nanoseconds span) { time += span; }

private:
    TimePoint time{};
};

} // namespace engine
