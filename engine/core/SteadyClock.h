#pragma once

#include "engine/core/Clock.h"

namespace engine {

// The monotonic clock of the machine.
class SteadyClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

} // namespace engine
