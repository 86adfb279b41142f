#pragma once

#include "engine/core/Clock.h"

#include <time.h>

namespace engine {

// The monotonic clock of the machine.
class SteadyClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    // One absolute sleep on the clock that steady_clock reads: a signal handler ends it (one
    // that comes just before the sleep begins is acted on at its end).
    void sleepUntil(TimePoint when) override {
        const auto since =
            std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
        timespec until{};
        until.tv_sec = static_cast<time_t>(since.count() / 1000000000);
        until.tv_nsec = static_cast<long>(since.count() % 1000000000);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    }
};

} // namespace engine
